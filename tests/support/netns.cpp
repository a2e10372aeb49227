/*
 * Builds throwaway network namespaces for tests by running `ip` and sysctl commands through a
 * shell, and runs code on a thread that has joined one of them. RunCommand is the only path to the
 * shell: it captures stdout through popen and stderr through a temporary file. TTestNetwork
 * records each namespace it creates so that its destructor can kill the processes left inside and
 * delete the namespace. Its constructor first removes namespaces whose name carries the pid of a
 * process that no longer exists. Namespace and link names carry the pid and a counter, so test
 * processes running side by side do not collide.
 */
#include "netns.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

// Names are built as this prefix, the pid, "-" and a counter. RemoveLeftovers reads the pid back
// from just after the prefix.
const std::string Prefix = "tvtest-";
const std::filesystem::path NetnsRunDir = "/var/run/netns";
const std::filesystem::path NetnsEtcDir = "/etc/netns";

// Process-wide and atomic, so namespaces made by different TTestNetwork objects or threads get
// distinct numbers.
std::atomic<int> namespaceCounter{0};

// Gives a shell-style code: the exit code, or 128 plus the signal number when a signal ended the
// process (SIGKILL gives 137), otherwise -1.
int DecodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Namespaces of test processes that are gone: a crash skipped their cleanup.
void RemoveLeftovers() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(NetnsRunDir, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(Prefix, 0) != 0) continue;
        // atol stops at the first non-digit, so "tvtest-4321-0" yields 4321. A name with no digits
        // there yields 0 and is skipped below.
        const pid_t owner = static_cast<pid_t>(std::atol(name.c_str() + Prefix.size()));
        // Signal 0 only probes. Success, or any error other than ESRCH (such as EPERM), means a
        // process with that pid exists, so its namespaces are kept.
        if (owner <= 0 || kill(owner, 0) == 0 || errno != ESRCH) continue;
        RunCommand("ip netns delete " + name + " 2>/dev/null");
        std::filesystem::remove_all(NetnsEtcDir / name, error);
    }
}

}  // namespace

std::string NetnsUnavailableReason() {
    if (geteuid() != 0) return "needs root to create network namespaces and raw sockets";
    // The probe runs once per process, and later calls reuse its outcome through the
    // function-local static. The root check sits outside it and is repeated on every call.
    static const std::string reason = [] {
        const std::string probe = Prefix + std::to_string(getpid()) + "-probe";
        const TCommandResult added = RunCommand("ip netns add " + probe);
        if (added.ExitStatus != 0) return "`ip netns add` failed: " + added.Err;
        RunCommand("ip netns delete " + probe);
        return std::string();
    }();
    return reason;
}

TCommandResult RunCommand(const std::string& shellCommand) {
    // stderr goes to a file because popen captures only stdout. mkstemp creates the file and
    // replaces the Xs with a unique suffix.
    char errPath[] = "/tmp/tvtest-stderr-XXXXXX";
    const int errFd = mkstemp(errPath);
    if (errFd < 0) throw std::runtime_error("mkstemp: " + std::string(std::strerror(errno)));
    close(errFd);
    // The parentheses make the redirection cover the whole command, including pipelines and lists.
    const std::string command = "(" + shellCommand + ") 2>" + errPath;
    // ExitStatus stays -1 when popen itself fails; Err is still read from the file.
    TCommandResult result{-1, {}, {}};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        std::size_t read = 0;
        while ((read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.Out.append(chunk, read);
        // stdout is read to EOF before pclose, so the child cannot block on a full pipe.
        result.ExitStatus = DecodeStatus(pclose(pipe));
    }
    result.Err = ReadAll(errPath);
    std::remove(errPath);
    return result;
}

TTestNetwork::TTestNetwork() { RemoveLeftovers(); }

TTestNetwork::~TTestNetwork() {
    std::error_code error;
    for (const auto& name : FNamespaces) {
        // Processes still inside would keep the namespace alive.
        RunCommand("ip netns pids " + name + " 2>/dev/null | xargs -r kill -9");
        RunCommand("ip netns delete " + name);
        std::filesystem::remove_all(NetnsEtcDir / name, error);
    }
}

void TTestNetwork::Check(const std::string& command) {
    const TCommandResult result = RunCommand(command);
    if (result.ExitStatus != 0)
        throw std::runtime_error("`" + command + "` failed (" + std::to_string(result.ExitStatus) + "): " + result.Err);
}

std::string TTestNetwork::AddNamespace() {
    // With post-increment, the first namespace of a process ends in "-0".
    const std::string name = Prefix + std::to_string(getpid()) + "-" + std::to_string(namespaceCounter++);
    Check("ip netns add " + name);
    // The name is recorded before the loopback step, which can throw, so the destructor removes
    // the namespace even then.
    FNamespaces.push_back(name);
    Check("ip -n " + name + " link set lo up");
    return name;
}

void TTestNetwork::Connect(const std::string& first, const std::vector<std::string>& firstAddresses,
                           const std::string& second, const std::vector<std::string>& secondAddresses) {
    // Interface names have at most 15 characters.
    const std::string stem = "tv" + std::to_string(getpid() % 100000) + "l" + std::to_string(FLinks++);
    // The pid is taken modulo 100000, so it has at most five digits. For example, pid 123456 with
    // FLinks 2 gives "tv23456l2a" and "tv23456l2b", 10 characters each.
    const std::string firstEnd = stem + "a";
    const std::string secondEnd = stem + "b";
    // A single command creates both ends and places each directly into its namespace.
    Check("ip link add " + firstEnd + " netns " + first + " type veth peer name " + secondEnd + " netns " + second);
    const auto configure = [this](const std::string& ns, const std::string& device,
                                  const std::vector<std::string>& addresses) {
        for (const auto& address : addresses) {
            // nodad: an IPv6 address is usable at once instead of after duplicate detection.
            const bool ipv6 = address.find(':') != std::string::npos;
            Check("ip -n " + ns + " addr add " + address + " dev " + device + (ipv6 ? " nodad" : ""));
        }
        Check("ip -n " + ns + " link set " + device + " up");
    };
    configure(first, firstEnd, firstAddresses);
    configure(second, secondEnd, secondAddresses);
    // Connect returns only once both ends pass traffic, so the test's first packets are not
    // dropped.
    WaitUntilUp(first, firstEnd);
    WaitUntilUp(second, secondEnd);
}

void TTestNetwork::WaitUntilUp(const std::string& ns, const std::string& device) {
    // The kernel starts passing packets over a new link only when it has
    // noticed the carrier, which can take up to a second; what is sent
    // before is dropped without an error.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls every 20 ms for "state UP" in the one-line link listing, and throws once 5 seconds
    // have passed.
    while (RunCommand("ip -n " + ns + " -o link show dev " + device).Out.find("state UP") == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(device + " in " + ns + " did not come up");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TCommandResult TTestNetwork::Run(const std::string& ns, const std::string& command) {
    return RunCommand("ip netns exec " + ns + " " + command);
}

void TTestNetwork::Exec(const std::string& ns, const std::string& command) {
    Check("ip netns exec " + ns + " " + command);
}

void TTestNetwork::Silence(const std::string& ns) {
    Exec(ns, "sysctl -qw net.ipv4.icmp_echo_ignore_all=1");
    Exec(ns, "sysctl -qw net.ipv6.icmp.echo_ignore_all=1");
}

void TTestNetwork::EnableForwarding(const std::string& ns) {
    Exec(ns, "sysctl -qw net.ipv4.ip_forward=1");
    Exec(ns, "sysctl -qw net.ipv6.conf.all.forwarding=1");
}

void TTestNetwork::SetHosts(const std::string& ns, const std::string& hostsText) {
    const std::filesystem::path dir = NetnsEtcDir / ns;
    std::filesystem::create_directories(dir);
    // The localhost lines come before the test's entries, so the loopback names always resolve.
    std::ofstream(dir / "hosts") << "127.0.0.1 localhost\n::1 localhost\n" << hostsText;
    // The resolver points at the namespace's own loopback, with one attempt of one second, so a
    // name not in hosts fails quickly.
    std::ofstream(dir / "resolv.conf") << "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n";
}

void TTestNetwork::RunInside(const std::string& ns, const std::function<void()>& body) {
    std::exception_ptr failure;
    // A fresh thread is used, so the setns below never moves the caller's thread.
    std::thread worker([&] {
        try {
            // This is the file that `ip netns add` creates for the namespace.
            const int fd = open((NetnsRunDir / ns).c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) throw std::runtime_error("open namespace " + ns + ": " + std::strerror(errno));
            // A network namespace can be entered by one thread alone; the
            // rest of the process stays where it was.
            const int entered = setns(fd, CLONE_NEWNET);
            const int error = errno;
            close(fd);
            if (entered != 0) throw std::runtime_error("setns " + ns + ": " + std::strerror(error));
            body();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    // failure is read only after join, so the worker has finished writing it; body's exception is
    // rethrown on the caller's thread.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace testsupport
