#pragma once
// The command line of the `garrison` executable: the game, the headless
// runner, the content check and the save inspector.

namespace garrison {

int RunGarrison(int argc, char** argv);

}  // namespace garrison
