#pragma once

#include "core/sigleObject.h"

namespace ns_QrnSDK {

// The logout's part: switches the device's channels off and frees them. The device must have left the device
// map, which is what keeps new channels away. Their callbacks may still be running (see awaitCallbacksOf).
void stopSerialChannels(CSingleObject& oContext, CVELORAKice& oDevice);

} // namespace ns_QrnSDK
