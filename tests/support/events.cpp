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

void* startSerialChannel(sim::CCamera& oCamera, void* lpUserID, const sim::CSerialPort& oPort,
                         VELORAK_SerialDataCallBack_PF pfnOnData)
{
    oCamera.setSetting(
        "/LAPI/V1.0/IO/SerialTrans",
        R"({"Num":1,"SerialTransList":[{"ChannelID":1,"TransPortCfg":{"Enabled":0,"SerialID":8,)"
        R"("TransMode":1,"LocalAddress":{"AddressType":0,"Port":9,"IPAddress":"127.0.0.1"},)"
        R"("PeerAddress":{"AddressType":0,"Port":)" +
            std::to_string(oPort.port()) + R"(,"IPAddress":")" + oPort.address() + R"("}}}]})");
    const tagVELORAKSerialStart stStart = {0, 1};
    return VELORAK_SerialStart(lpUserID, &stStart, pfnOnData, nullptr);
}
