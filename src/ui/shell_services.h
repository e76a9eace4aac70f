#pragma once

#include <functional>
#include <string>

class QWidget;

// Services of the desktop: the open-file dialog and opening a folder in the file manager.
// Both may be replaced by a hook (tests), and both are callable from any thread. Once the
// program is ending (RequestWorkersStop) neither opens anything.

namespace shiliu::ui {

struct FileDialogRequest {
  std::string title;
  std::string fileName;  // suggested name
  std::string filter;    // "描述|*.ext"
  QWidget* owner = nullptr;
};

// Lets the user choose one existing file; returns its path (UTF-8), empty when cancelled.
std::string ChooseFileToOpen(const FileDialogRequest& request);

// Opens the folder in the system's file manager; returns false when it could not be asked.
bool OpenFolder(const std::string& path);

// Hooks in place of the real dialog and file manager; empty functions restore them.
void SetFileDialogHook(std::function<std::string(const FileDialogRequest&)> hook);
void SetOpenFolderHook(std::function<bool(const std::string&)> hook);

}  // namespace shiliu::ui
