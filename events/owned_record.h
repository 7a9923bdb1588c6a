#pragma once

#include <memory>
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

using CAlarmRecord = COwnedRecord<tagVELORAKReportInfo>;

// A vehicle record, and the copy of it that a callback is handed. A callback may change the copy, its
// pictures among them, as it likes: what is freed is read from the record, which no callback sees. The copy's
// picture array is made before the record is queued, so that a delivery needs no memory.
class CVehicleRecord : public COwnedRecord<tagVELORAKVehiclesInfo>
{
public:
    // Once the record is filled. Throws std::bad_alloc.
    void prepareCopy();
    // Made afresh from the record.
    tagVELORAKVehiclesInfo copy();

private:
    std::unique_ptr<tagVELORAKStructImageInfo[]> m_pstCopiedPictures;
};

// A copy of the record for a callback, which may change it as it likes: its extra entries hold no pointer,
// and what is freed is read from the record. On the heap, since it holds all the inline entries.
std::unique_ptr<tagVELORAKReportInfo> copyForCallback(CAlarmRecord& oRecord);

} // namespace ns_QrnSDK
