#include "tests/support/events.h"

void CLaneTest::SetUp()
{
    m_lpUserID = login(m_oLane);
    ASSERT_EQ(outcome(VELORAK_SetVehicleInfoCallBack(m_lpUserID, notePlate, &m_oPlates)), 0);
    m_oLane.takeRequests();
}

void CLaneTest::notePlate(void*, tagVELORAKVehiclesInfo* pstVehicle, void* lpUserData)
{
    static_cast<CInbox<std::string>*>(lpUserData)->add(pstVehicle->stPlateAttr.szPlateNo);
}

std::vector<std::string> CLaneTest::platesSoFar()
{
    EXPECT_TRUE(m_oLane.pushVehicle("LAST"));
    EXPECT_TRUE(eventually([&] { return testing::Value(m_oPlates.items(), testing::Contains("LAST")); }));
    std::vector<std::string> lstPlates = m_oPlates.take(0);
    if (!lstPlates.empty())
        lstPlates.pop_back();
    return lstPlates;
}
