#pragma once

#include <exception>
#include <functional>
#include <string>

namespace toolkit {

enum class TDialogKind { Message, Error };

// A modal notice with one OK button and no icon, titled with the
// application's title; returns when dismissed. Timers and clicks go on
// meanwhile.
void ShowMessage(const std::string& text);

// The default error box: error icon, OK, the application's title.
void ShowErrorBox(const std::string& text);

// The default error box for an exception: its text with a period added when
// it does not end in one.
void ShowException(const std::exception& error);

// For tests: when set, no box is shown and the hook is called instead,
// inside the modal scope, so a test can fire timers "while the box is
// open". An empty function restores the boxes.
using TDialogHook = std::function<void(TDialogKind kind, const std::string& text)>;
void SetDialogHook(TDialogHook hook);

}  // namespace toolkit
