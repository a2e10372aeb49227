/*
 * Moves the calling thread into a named network namespace, and optionally into a mount table of
 * its own in which the namespace's hosts and resolv.conf are bound over the machine's. The
 * constructor first saves a handle to the thread's current network namespace and then enters. If
 * any step fails part-way, Leave runs and rethrows. Leave rejoins the saved mount namespace, then
 * the saved network namespace, and closes each handle; -1 marks a handle that is already released.
 */
#include "namespace_entry.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

namespace {

std::runtime_error SystemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

int OpenOrThrow(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw SystemError("open " + path);
    return fd;
}

// errno is saved across close, which may change it, so the thrown message names the setns failure.
// The handle is closed whether or not the join worked.
void Join(int fd, int kind, const std::string& what) {
    const int joined = setns(fd, kind);
    const int error = errno;
    close(fd);
    errno = error;
    if (joined != 0) throw SystemError("setns " + what);
}

}  // namespace

void EnterNetwork(const std::string& ns) { Join(OpenOrThrow("/var/run/netns/" + ns), CLONE_NEWNET, ns); }

TEnteredNamespace::TEnteredNamespace(const std::string& ns, TEtcFiles etc)
    : FOriginalNetwork(OpenOrThrow("/proc/thread-self/ns/net")) {
    try {
        EnterNetwork(ns);
        if (etc == TEtcFiles::Namespace) EnterEtcFiles(ns);
    } catch (...) {
        // Only what was entered so far is undone: a mount handle still at -1 is skipped.
        Leave();
        throw;
    }
}

void TEnteredNamespace::EnterEtcFiles(const std::string& ns) {
    FOriginalMounts = OpenOrThrow("/proc/thread-self/ns/mnt");
    // A mount table of this thread's own; slave, so that the binds below
    // never reach the machine's.
    if (unshare(CLONE_NEWNS) != 0) throw SystemError("unshare mounts");
    if (mount("none", "/", nullptr, MS_REC | MS_SLAVE, nullptr) != 0) throw SystemError("make / a slave");
    for (const char* file : {"hosts", "resolv.conf"}) {
        const std::filesystem::path own = std::filesystem::path("/etc/netns") / ns / file;
        // A namespace without its own copy of a file keeps the machine's one.
        if (!std::filesystem::exists(own)) continue;
        const std::string target = std::string("/etc/") + file;
        if (mount(own.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
            throw SystemError("bind " + own.string());
    }
}

TEnteredNamespace::~TEnteredNamespace() { Leave(); }

void TEnteredNamespace::Leave() {
    // The thread's own mount table goes with its last user, binds and all.
    if (FOriginalMounts >= 0) {
        setns(FOriginalMounts, CLONE_NEWNS);
        close(FOriginalMounts);
        FOriginalMounts = -1;
    }
    if (FOriginalNetwork >= 0) {
        setns(FOriginalNetwork, CLONE_NEWNET);
        close(FOriginalNetwork);
        FOriginalNetwork = -1;
    }
}

}  // namespace testsupport
