// Test support for what a file's permissions forbid: drops the capability CAP_DAC_OVERRIDE,
// with which root writes any file and folder whatever their modes, while the process stays
// who it is (the owner of a checkout that only its owner can read still reads it). CI runs
// the tests as root. Header only; call it in a child process, never in the test process
// itself: the capability does not come back.
#ifndef KELO_UTIL_TESTSUPPORT_WITHOUTDACOVERRIDE_H
#define KELO_UTIL_TESTSUPPORT_WITHOUTDACOVERRIDE_H

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kelo {
namespace testsupport {

// Takes CAP_DAC_OVERRIDE out of the effective, permitted and inheritable sets, and out of the
// bounding set so that a program the process starts as root does not get it back (that needs
// CAP_SETPCAP, which only root has; without root there is nothing to get back). libcap is no
// dependency: the raw system calls. false when the sets could not be changed.
inline bool dropDacOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    const unsigned bit = 1u << (CAP_DAC_OVERRIDE % 32);
    __user_cap_data_struct& set = data[CAP_DAC_OVERRIDE / 32];
    set.effective &= ~bit;
    set.permitted &= ~bit;
    set.inheritable &= ~bit;
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace testsupport
}  // namespace kelo

#endif
