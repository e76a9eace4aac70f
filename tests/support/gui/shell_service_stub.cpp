#include "support/gui/shell_service_stub.h"

namespace shiliu::test {

ShellServiceStub::ShellServiceStub(std::string chosenFile) : m_chosenFile(std::move(chosenFile)) {
  ui::SetFileDialogHook([this](const ui::FileDialogRequest& request) {
    m_dialogs.push_back(request);
    return m_chosenFile;
  });
  ui::SetOpenFolderHook([this](const std::string& path) {
    m_folders.push_back(path);
    return true;
  });
}

ShellServiceStub::~ShellServiceStub() {
  ui::SetFileDialogHook({});
  ui::SetOpenFolderHook({});
}

}  // namespace shiliu::test
