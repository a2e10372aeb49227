#pragma once

#include <string>

namespace testsupport {

// Moves the calling thread, and only it, into the network of a namespace
// made by TTestNetwork, for the rest of the thread's life.
void EnterNetwork(const std::string& ns);

// Moves the calling thread into a namespace's network and back out when it
// goes. With its /etc files, the thread also sees /etc/netns/NAME/hosts and
// resolv.conf in place of the machine's (as `ip netns exec` does), so a name
// look-up made in-process stays inside the namespace. Made and destroyed on
// the same thread; with the /etc files, the thread keeps its working
// directory apart from the other threads' afterwards.
class TEnteredNamespace {
public:
    enum class TEtcFiles { Machine, Namespace };

    explicit TEnteredNamespace(const std::string& ns, TEtcFiles etc = TEtcFiles::Machine);
    ~TEnteredNamespace();
    TEnteredNamespace(const TEnteredNamespace&) = delete;
    TEnteredNamespace& operator=(const TEnteredNamespace&) = delete;

private:
    void EnterEtcFiles(const std::string& ns);
    void Leave();

    int FOriginalNetwork;
    int FOriginalMounts = -1;
};

}  // namespace testsupport
