#include "kernel_counter.h"

#include <sstream>
#include <stdexcept>

namespace faults {

long KernelCounter(testsupport::TTestNetwork& network, const std::string& ns, const std::string& name) {
    // -a: totals since the namespace began, -s: the history file that other
    // runs of nstat compare against is left alone.
    std::istringstream fields(network.Run(ns, "nstat -asz " + name).Out);
    for (std::string field; fields >> field;) {
        if (field != name) continue;
        long value = 0;
        fields >> value;
        return value;
    }
    throw std::runtime_error("no counter " + name + " in " + ns);
}

}  // namespace faults
