#pragma once

#include <utility>

#include "velorak/events.h"

namespace ns_QrnSDK {

// Frees what a parser allocated for the record, also when it got only half-way.
void releaseRecord(tagVELORAKVehiclesInfo& stVehicle);
void releaseRecord(tagVELORAKReportInfo& stReport);

// A record of the interface, zero at first, and the arrays that it points to.
template <typename Record>
class COwnedRecord
{
public:
    COwnedRecord() = default;
    COwnedRecord(COwnedRecord&& oOther) noexcept : m_stRecord(std::exchange(oOther.m_stRecord, {})) {}
    COwnedRecord& operator=(COwnedRecord&&) = delete;
    ~COwnedRecord() { releaseRecord(m_stRecord); }

    Record* get() { return &m_stRecord; }
    Record* operator->() { return get(); }

private:
    Record m_stRecord = {};
};

using CVehicleRecord = COwnedRecord<tagVELORAKVehiclesInfo>;
using CAlarmRecord = COwnedRecord<tagVELORAKReportInfo>;

} // namespace ns_QrnSDK
