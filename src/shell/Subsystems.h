#pragma once

namespace orvane {

// Connects the subsystems that the shell starts but does not contain (the assessment
// wizard, the report) to the hooks of the collections tree. Called once at start-up,
// before the main window exists. Both subsystems are part of every build.
void CollegaSottosistemi();

} // namespace orvane
