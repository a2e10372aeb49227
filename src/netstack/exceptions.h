#pragma once

#include <stdexcept>
#include <string>

namespace netstack {

class ENetException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An error number reported by the operating system for a socket call.
class ESocketError : public ENetException {
public:
    explicit ESocketError(int error);
    int LastError() const { return FLastError; }

private:
    int FLastError;
};

class EPackageSizeTooBig : public ENetException {
public:
    EPackageSizeTooBig();
};

class ENotAllBytesSent : public ENetException {
public:
    ENotAllBytesSent();
};

class EIPVersionUnsupported : public ENetException {
public:
    EIPVersionUnsupported();
};

class ECannotSetIPVersionWhenConnected : public ENetException {
public:
    ECannotSetIPVersionWhenConnected();
};

// A host name that the resolver could not turn into an address.
class EResolveError : public ENetException {
public:
    EResolveError(const std::string& host, const std::string& reason);
};

}  // namespace netstack
