#pragma once

namespace orvane::test {

// Gives every variable the test programs read a default when the environment has
// none: the offscreen platform, a fixed locale and time zone, and the build's own
// folders (compiled in). The home and the XDG folders are always the run's own, fresh
// and removed at its end. CTest sets the same values; a binary started by hand from
// a shell or an IDE runs the same way without them. Call before the application
// object exists, since Qt reads the platform and the locale when it starts.
void PreparaAmbienteTest();

// Adds to gtest's listeners the check run after every test: a test that leaves a test seam
// switched on, or scripted answers, file names or folders it never used, fails, naming the
// seam, and the seam is switched off so that the tests after it start clean. Call after
// InitGoogleTest.
void ControllaSeamDopoOgniTest();

} // namespace orvane::test
