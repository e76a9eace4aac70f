#include "support/built_merge_module.h"

#include "media/merge_module.h"

namespace shiliu::test {

void UseBuiltMergeModule() { SetMergeModulePaths({SHILIU_MERGE_MODULE_PATH}); }

}  // namespace shiliu::test
