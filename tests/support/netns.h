#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Why tests with network namespaces cannot run on this machine (not root,
// no `ip netns`), or empty when they can.
std::string NetnsUnavailableReason();

struct TCommandResult {
    int ExitStatus;  // 128 + signal when a signal ended it
    std::string Out;
    std::string Err;
};

// Runs a shell command and collects what it writes.
TCommandResult RunCommand(const std::string& shellCommand);

// A small network of namespaces made for one test: hosts joined by veth
// pairs, each with its own /etc/netns/NAME files. Everything it made is
// removed by the destructor, also when the test fails half-way; leftovers
// of test processes that died are removed when the next one starts.
class TTestNetwork {
public:
    TTestNetwork();
    ~TTestNetwork();
    TTestNetwork(const TTestNetwork&) = delete;
    TTestNetwork& operator=(const TTestNetwork&) = delete;

    // A new namespace "tvtest-<pid>-<n>" with its loopback up.
    std::string AddNamespace();
    // Joins two namespaces with a veth pair; each end gets its addresses
    // ("10.77.1.1/24", "fd77:1::1/64") and comes up.
    void Connect(const std::string& first, const std::vector<std::string>& firstAddresses, const std::string& second,
                 const std::vector<std::string>& secondAddresses);
    // Runs a command inside the namespace; a failure raises std::runtime_error.
    void Exec(const std::string& ns, const std::string& command);
    TCommandResult Run(const std::string& ns, const std::string& command);

    // The host answers no echo requests, neither IPv4 nor IPv6.
    void Silence(const std::string& ns);
    // The namespace forwards between its links, IPv4 and IPv6.
    void EnableForwarding(const std::string& ns);
    // What programs started with Run or Exec see as /etc/hosts; names not in
    // it go to a resolver on the namespace's own loopback, where none
    // listens, so no look-up ever leaves the namespace.
    void SetHosts(const std::string& ns, const std::string& hostsText);

    // Runs body on a thread that has entered the namespace's network (not
    // its /etc files), and waits for it; an exception of body comes back.
    static void RunInside(const std::string& ns, const std::function<void()>& body);

private:
    void Check(const std::string& command);
    static void WaitUntilUp(const std::string& ns, const std::string& device);

    std::vector<std::string> FNamespaces;
    int FLinks = 0;
};

}  // namespace testsupport
