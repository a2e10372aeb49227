"""Network namespaces that a benchmark makes for itself and removes again.

Hosts are namespaces joined by veth pairs; nothing they send leaves the
machine. Needs root.
"""

import os
import signal
import subprocess
import time


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs)


class TestNet:
    def __init__(self, prefix):
        self.prefix = "%s-%d" % (prefix, os.getpid())
        self.made = []
        self.links = 0

    def add(self, role):
        """A new namespace, named for the prefix, the process and the role, with its loopback up."""
        name = "%s-%s" % (self.prefix, role)
        run(["ip", "netns", "add", name])
        self.made.append(name)
        run(["ip", "-n", name, "link", "set", "lo", "up"])
        return name

    def link(self, left, left_addresses, right, right_addresses):
        """Joins two namespaces with a veth pair; each end gets its addresses and comes up."""
        self.links += 1
        tag = "tv%d%s" % (self.links, str(os.getpid())[-6:])
        left_dev, right_dev = tag + "a", tag + "b"
        run(["ip", "link", "add", left_dev, "netns", left, "type", "veth", "peer", "name", right_dev, "netns", right])
        for name, device, addresses in ((left, left_dev, left_addresses), (right, right_dev, right_addresses)):
            for address in addresses:
                # No duplicate-address detection: an IPv6 address is usable at once.
                run(["ip", "-n", name, "addr", "add", address, "dev", device] + (["nodad"] if ":" in address else []))
            run(["ip", "-n", name, "link", "set", device, "up"])
        for name, device in ((left, left_dev), (right, right_dev)):
            self.wait_up(name, device)

    @staticmethod
    def wait_up(name, device):
        # Packets sent before the kernel has noticed the carrier are dropped.
        deadline = time.monotonic() + 5
        while "state UP" not in run(["ip", "-n", name, "-o", "link", "show", "dev", device]).stdout:
            if time.monotonic() > deadline:
                raise RuntimeError("%s did not come up" % device)
            time.sleep(0.02)

    @staticmethod
    def inside(name, *command):
        return ["ip", "netns", "exec", name] + list(command)

    def remove(self):
        for name in self.made:
            for pid in subprocess.run(["ip", "netns", "pids", name], capture_output=True, text=True).stdout.split():
                try:
                    os.kill(int(pid), signal.SIGKILL)
                except (ProcessLookupError, ValueError):
                    pass
            subprocess.run(["ip", "netns", "del", name], capture_output=True)
        self.made = []
