// bench_mapwatch RUNS MIN_WIDTH PROGRAM [ARGS...]: starts PROGRAM RUNS times on
// the X display and prints, one per line, the milliseconds from the start of
// the process to the mapping of its first top-level window at least MIN_WIDTH
// pixels wide (menus, tooltips and other windows that skip the window manager
// do not count), then ends it.
// A window mapped in a child of the root is seen through the root's
// substructure events, so nothing in the program itself is timed.

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// A top-level window of the program's own making, at least `minWidth` wide
// (a splash screen or a one-pixel helper window is not the main window).
bool mainWindow(Display* display, Window window, int minWidth)
{
    XWindowAttributes a;
    return XGetWindowAttributes(display, window, &a) && !a.override_redirect && a.width >= minWidth;
}

// A window may be gone before it is looked at; that is no reason to stop.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_mapwatch RUNS MIN_WIDTH PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int minWidth = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_mapwatch: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            execvp(argv[3], argv + 3);
            _exit(127);
        }
        double ms = -1;
        while (ms < 0) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect &&
                mainWindow(display, e.xmap.window, minWidth))
                ms = elapsedMs(start);
            if (elapsedMs(start) > 60000)
                break;
        }
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        if (ms < 0) {
            std::fprintf(stderr, "bench_mapwatch: no window within a minute\n");
            return 1;
        }
        std::printf("%.3f\n", ms);
        std::fflush(stdout);
        // Windows of the ended run unmapped and gone before the next one.
        XSync(display, True);
    }
    XCloseDisplay(display);
    return 0;
}
