/*
 * Gives each network exception its fixed message. The socket error's message joins the error
 * number with the system's description of it, and the error also keeps the raw number.
 */
#include "netstack/exceptions.h"

#include <cstring>

namespace netstack {

namespace {
std::string SocketErrorText(int error) {
    // The message is the number in decimal, a CR LF line break, then strerror's text for that same
    // number.
    return "Socket Error # " + std::to_string(error) + "\r\n" + std::strerror(error);
}
}  // namespace

// Keeping the raw number lets callers test it without parsing the message text.
ESocketError::ESocketError(int error) : ENetException(SocketErrorText(error)), FLastError(error) {}

EPackageSizeTooBig::EPackageSizeTooBig() : ENetException("Package Size Too Big.") {}

ENotAllBytesSent::ENotAllBytesSent() : ENetException("Not all bytes sent.") {}

EIPVersionUnsupported::EIPVersionUnsupported()
    : ENetException("The requested IPVersion / Address family is not supported.") {}

ECannotSetIPVersionWhenConnected::ECannotSetIPVersionWhenConnected()
    : ENetException("Cannot change IPVersion when connected") {}

EResolveError::EResolveError(const std::string& host, const std::string& reason)
    : ENetException("Cannot resolve host \"" + host + "\": " + reason) {}

}  // namespace netstack
