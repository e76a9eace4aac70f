#pragma once

namespace shiliu::test {

// Points the merges of this test run at the merge module of the build tree (a test
// program does not sit beside it, where the program looks).
void UseBuiltMergeModule();

}  // namespace shiliu::test
