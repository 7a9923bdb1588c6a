#pragma once

#include <atomic>
#include <cstdint>

namespace ns_QrnSDK {

// Where the push listener (TCP) and the serial channel (UDP) look for a free port. The ends are exclusive.
inline std::atomic<uint32_t> gdwAlarmPortBegin = 55000;
inline std::atomic<uint32_t> gdwAlarmPortEnd = 55999;
inline std::atomic<uint32_t> gdwTransPortBegin = 57000;
inline std::atomic<uint32_t> gdwTransPortEnd = 57999;

// What the start of the listener or of the serial receiver returns when its range has no free port: told
// apart from a want of threads or memory, since a later call may find one.
inline constexpr int kErrNoFreePort = -6;

} // namespace ns_QrnSDK
