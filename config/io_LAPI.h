#pragma once

#include "VELORAKSDK.h"
#include "core/LapiBase.h"

namespace ns_QrnSDK {

// The serial ports of a device.
class CIOLAPI : public CLapiBase
{
public:
    // Port settings and data
    int getSerialPort(tagVELORAKSerialPorts* pstPorts);
    int setSerialPort(const tagVELORAKSerialPorts* pstPorts);
    int setSerialDataTrans(const tagVELORAKSerialDataTransInfo* pstInfo);

    // The forwarding table
    int getSerialTrans(tagVELORAKSerialTransList* pstList);
    int setSerialTrans(const tagVELORAKSerialTransList* pstList);
};

} // namespace ns_QrnSDK
