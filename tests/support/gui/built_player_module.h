#pragma once

namespace shiliu::test {

// Points the players of this test run at the player module of the build tree (a test
// program does not sit beside it, where the program looks).
void UseBuiltPlayerModule();

}  // namespace shiliu::test
