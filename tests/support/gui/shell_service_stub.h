#pragma once

#include <string>
#include <vector>

#include "ui/shell_services.h"

namespace shiliu::test {

// While it lives, the open-file dialog answers with chosenFile (empty: cancelled) and
// "open folder" only records the folder. Both are recorded in order.
class ShellServiceStub {
 public:
  explicit ShellServiceStub(std::string chosenFile = {});
  ~ShellServiceStub();
  ShellServiceStub(const ShellServiceStub&) = delete;
  ShellServiceStub& operator=(const ShellServiceStub&) = delete;

  void setChosenFile(std::string path) { m_chosenFile = std::move(path); }
  const std::vector<ui::FileDialogRequest>& dialogs() const { return m_dialogs; }
  const std::vector<std::string>& openedFolders() const { return m_folders; }

 private:
  std::string m_chosenFile;
  std::vector<ui::FileDialogRequest> m_dialogs;
  std::vector<std::string> m_folders;
};

}  // namespace shiliu::test
