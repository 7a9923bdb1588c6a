#pragma once

#include <array>

#include "VELORAKSDK.h"

namespace ns_QrnSDK {

// A device's forwarding table with room of its own, to be read, changed and written back.
class CSerialTable
{
public:
    CSerialTable() = default;
    CSerialTable(const CSerialTable&) = delete;
    CSerialTable& operator=(const CSerialTable&) = delete;

    tagVELORAKSerialTransList* list() { return &m_stList; }

    // The first entry that has the value in that field, or null.
    tagVELORAKSerialTrans* find(int32_t tagVELORAKSerialTrans::*pField, int32_t dwValue)
    {
        for (int32_t i = 0; i < m_stList.Num; ++i)
            if (m_astEntries[i].*pField == dwValue)
                return &m_astEntries[i];
        return nullptr;
    }

private:
    std::array<tagVELORAKSerialTrans, VELORAK_SERIAL_TRANS_MAX> m_astEntries = {};
    tagVELORAKSerialTransList m_stList = {0, m_astEntries.data(), {}};
};

} // namespace ns_QrnSDK
