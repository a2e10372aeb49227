#pragma once

namespace toolkit {

// Lets Qt process pending events except user input, so that the windows
// repaint and answer the desktop while a handler waits for the network.
// Timers that fall due meanwhile are deferred by the handler gate. Installed
// by the main window as the socket layer's wait hook.
void ProcessNonInputEvents();

}  // namespace toolkit
