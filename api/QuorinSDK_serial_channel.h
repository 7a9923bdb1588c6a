#pragma once

#include "core/sigleObject.h"

namespace ns_QrnSDK {

// The logout's part. The device must have left the device map, which is what keeps new channels away.
void stopSerialChannels(CSingleObject& oContext, CVELORAKice& oDevice);

} // namespace ns_QrnSDK
