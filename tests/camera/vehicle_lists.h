#pragma once

#include <array>

#include "tests/camera/camera.h"

namespace sim {

struct tagListedVehicle
{
    int32_t dwId = 0;
    std::string strPlate;
    int32_t bEnabled = 0;
    int64_t llBegin = 0;
    int64_t llEnd = 0;
    uint32_t udwUserValue = 0;
    std::string strComment;
};

// A camera's allow list (0) and block list (1), with their records, pages and files. A plate is on a list at
// most once. Pages count from 1, and any rule but the page's asks for a part of the plate.
class CVehicleLists
{
public:
    // Result codes, and the status for a file that is not a list.
    static constexpr int kAlreadyListed = 3;
    static constexpr int kNotListed = 4;
    static constexpr int kBadFile = 60;

    // Several cameras may serve the same lists, as the ports of one device do.
    void attach(CCamera& oCamera);

    // A line for each record: "plate,enabled,begin,end,user value,comment".
    std::string file(int dwList) const;

private:
    using CList = std::vector<tagListedVehicle>;

    // These run under the lock.
    tagAnswer add(CList& lstVehicles, const tagRequest& stRequest);
    tagAnswer import(CList& lstVehicles, const tagRequest& stRequest);

    mutable std::mutex m_oMutex; // guards all below
    std::array<CList, 2> m_alstVehicles;
    int32_t m_dwLastId = 0;
};

} // namespace sim
