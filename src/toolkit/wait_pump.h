#pragma once

namespace toolkit {

// Lets Qt process pending events except user input, so that the windows
// repaint and answer the desktop while a handler waits for the network.
// Timers that fall due meanwhile are deferred by the handler gate. Installed
// by the main window as the socket layer's wait hook.
void ProcessNonInputEvents();

// Whether events are being delivered from inside ProcessNonInputEvents, that
// is, on behalf of the event loop and not by the running handler's own code.
bool Pumping();

}  // namespace toolkit
