#pragma once

namespace ns_QrnSDK {

inline constexpr char kSdkVersion[] = "L64V306P01D241129";

} // namespace ns_QrnSDK
