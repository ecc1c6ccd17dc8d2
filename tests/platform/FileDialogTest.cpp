/*
 * Checks the functions that ask for a file to open or to save, both with scripted answers and with
 * Qt's own dialogs. With the seam on, the calls take their paths from one queue and their titles
 * are recorded. With it off, a real modal dialog appears and blocks the call, so each test first
 * sets a timer that waits for the dialog and then acts as the user. The path returned is compared
 * with a file in a temporary folder.
 */
#include "FileDialog.h"
#include "RegistroSeam.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace orvane;

namespace {

// Runs `azione` on the first modal widget of type T that comes up.
template <typename T>
void quandoAppare(std::function<void(T*)> azione)
{
    // Owned by the application, since it must live on after this function returns.
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    // The action is copied, but what it captures by reference must still exist when the dialog
    // appears.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, azione] {
        // A modal widget of another type gives null and the wait goes on, so a wait for the file
        // dialog and one for a message box can run together.
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        // Stopped before the action, which may itself open a modal dialog: its event loop would
        // let a running timer fire again and repeat the action.
        timer->stop();
        timer->deleteLater();
        azione(w);
    });
    timer->start();
}

// Types a name into the dialog's file name box and presses Enter.
void scegli(QFileDialog* dialogo, const QString& nome)
{
    // This is the name Qt gives the field in its own dialog; a native one has no such child. A
    // failed ASSERT leaves only this function, with the dialog still open.
    auto* campo = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(campo, nullptr);
    campo->setText(nome);
    QTest::keyClick(campo, Qt::Key_Return);
}

bool crea(const QString& percorso)
{
    // The file is closed when f goes out of scope, so its content is on disk when the caller goes
    // on.
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write("{\\rtf1}") > 0;
}

class FileDialogSeamTest : public ::testing::Test
{
protected:
    void SetUp() override { FileDialogSeam::attiva(); }
    void TearDown() override { FileDialogSeam::disattiva(); }
};

TEST_F(FileDialogSeamTest, ScriptedPathsInOrderThenCancel)
{
    FileDialogSeam::impostaProssimoFile(QStringLiteral("/tmp/a.rtf"));
    // An empty path in the queue plays a cancelled dialog and uses up one turn.
    FileDialogSeam::impostaProssimoFile(QString());
    FileDialogSeam::impostaProssimoFile(QStringLiteral("/tmp/b.rtf"));
    EXPECT_EQ(ScegliFileDaAprire(nullptr, QStringLiteral("Apri"), {}, {}), QStringLiteral("/tmp/a.rtf"));
    EXPECT_EQ(ScegliFileDaSalvare(nullptr, QStringLiteral("Salva"), {}, {}, QStringLiteral("rtf")),
              QString());
    EXPECT_EQ(ScegliFileDaSalvare(nullptr, QStringLiteral("Salva con nome"), {}, {}, QStringLiteral("rtf")),
              QStringLiteral("/tmp/b.rtf"));
    // The fourth call finds the queue empty and gets the same result as a cancel.
    EXPECT_EQ(ScegliFileDaAprire(nullptr, QStringLiteral("Ancora"), {}, {}), QString());
    EXPECT_EQ(FileDialogSeam::titoliMostrati(),
              QStringList({QStringLiteral("Apri"), QStringLiteral("Salva"), QStringLiteral("Salva con nome"),
                           QStringLiteral("Ancora")}));
}

TEST_F(FileDialogSeamTest, AttivaForgetsTitlesDisattivaForgetsPaths)
{
    ScegliFileDaAprire(nullptr, QStringLiteral("Apri"), {}, {});
    // Never handed out, like the path set below while the seam is off; these are the two counted
    // at the end.
    FileDialogSeam::impostaProssimoFile(QStringLiteral("/tmp/resto.rtf"));
    FileDialogSeam::disattiva();
    FileDialogSeam::impostaProssimoFile(QStringLiteral("/tmp/prima.rtf"));
    FileDialogSeam::attiva();
    EXPECT_TRUE(FileDialogSeam::titoliMostrati().isEmpty());
    EXPECT_EQ(ScegliFileDaAprire(nullptr, QStringLiteral("Apri"), {}, {}), QString());
    FileDialogSeam::disattiva();
    EXPECT_EQ(RegistroSeam::RestiESpegni(),
              QStringList{QStringLiteral("FileDialogSeam: 2 scripted file names never used")});
}

TEST(FileDialogReal, OpenReturnsTheChosenFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(crea(dir.filePath(QStringLiteral("rapporto.rtf"))));
    QWidget finestra;
    QString titolo;
    bool nonNativo = false;
    QWidget* finestraVista = nullptr;
    quandoAppare<QFileDialog>([&](QFileDialog* d) {
        titolo = d->windowTitle();
        // The tests depend on this option, because they look for the dialog and its field among Qt
        // widgets.
        nonNativo = d->testOption(QFileDialog::DontUseNativeDialog);
        finestraVista = d->parentWidget();
        scegli(d, QStringLiteral("rapporto.rtf"));
    });
    const QString scelto = ScegliFileDaAprire(&finestra, QStringLiteral("Apri documento"), dir.path(),
                                              QStringLiteral("Documenti RTF (*.rtf);;Tutti i file (*)"));
    EXPECT_EQ(scelto, dir.filePath(QStringLiteral("rapporto.rtf")));
    EXPECT_EQ(titolo, QStringLiteral("Apri documento"));
    EXPECT_TRUE(nonNativo);
    EXPECT_EQ(finestraVista, &finestra);
}

TEST(FileDialogReal, CancelGivesAnEmptyPath)
{
    QTemporaryDir dir;
    // Cancels in two ways, by a direct reject() and then by the Escape key.
    quandoAppare<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_TRUE(ScegliFileDaAprire(nullptr, QStringLiteral("Apri"), dir.path(), QString()).isEmpty());
    quandoAppare<QFileDialog>([](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_TRUE(
        ScegliFileDaSalvare(nullptr, QStringLiteral("Salva"), dir.path(), QString(), QStringLiteral("rtf"))
            .isEmpty());
}

TEST(FileDialogReal, SaveAddsTheDefaultSuffix)
{
    QTemporaryDir dir;
    // The suffix may come with or without its dot; both must give nuovo.rtf, not nuovo..rtf.
    for (const QString& suffisso : {QStringLiteral("rtf"), QStringLiteral(".rtf")}) {
        quandoAppare<QFileDialog>([](QFileDialog* d) { scegli(d, QStringLiteral("nuovo")); });
        EXPECT_EQ(ScegliFileDaSalvare(nullptr, QStringLiteral("Salva"), dir.path(),
                                      QStringLiteral("Documenti RTF (*.rtf)"), suffisso),
                  dir.filePath(QStringLiteral("nuovo.rtf")));
    }
}

TEST(FileDialogReal, SaveAsksBeforeOverwriting)
{
    QTemporaryDir dir;
    const QString esistente = dir.filePath(QStringLiteral("vecchio.rtf"));
    ASSERT_TRUE(crea(esistente));

    // No at the question leaves the dialog open; the second try is confirmed.
    int domande = 0;
    // Declared before it is assigned because the function hands itself to the second wait.
    std::function<void(QMessageBox*)> rispondi;
    rispondi = [&](QMessageBox* box) {
        ++domande;
        if (domande == 1) {
            box->button(QMessageBox::No)->click();
            // Put off until the message box has closed; until then the box, not the file dialog,
            // is the active modal widget.
            QTimer::singleShot(0, qApp, [&] {
                auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(d, nullptr);
                // The wait is set before Enter is pressed, as the question opens during that key
                // press and blocks it.
                quandoAppare<QMessageBox>(rispondi);
                scegli(d, QStringLiteral("vecchio.rtf"));
            });
        } else {
            box->button(QMessageBox::Yes)->click();
        }
    };
    quandoAppare<QFileDialog>([&](QFileDialog* d) {
        quandoAppare<QMessageBox>(rispondi);
        scegli(d, QStringLiteral("vecchio.rtf"));
    });
    EXPECT_EQ(ScegliFileDaSalvare(nullptr, QStringLiteral("Salva"), dir.path(),
                                  QStringLiteral("Documenti RTF (*.rtf)"), QStringLiteral("rtf")),
              esistente);
    // Two questions: the first answered No, the second Yes, after which the path is returned.
    EXPECT_EQ(domande, 2);
}

} // namespace
