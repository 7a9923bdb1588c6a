#include "tests/support/fixtures.h"

namespace {

using SerialSettings = CDeviceTest;

const std::string kPortsPath = "/LAPI/V1.0/IO/SerialPort";
const std::string kTransPath = "/LAPI/V1.0/IO/SerialTrans";

const std::string kPort1 =
    R"({"ChannelID":1,"Mode":4,"SerialParam":{"BaudRate":9600,"DataBit":8,"FlowCtrl":3,"Parity":0,"StopBit":2}})";
const std::string kPort2 =
    R"({"ChannelID":2,"Mode":5,"SerialParam":{"BaudRate":4800,"DataBit":7,"FlowCtrl":0,"Parity":6,"StopBit":1}})";

const std::string kEntry1 = R"({"ChannelID":1,"TransPortCfg":{"Enabled":0,"SerialID":5,"TransMode":2,)"
                            R"("LocalAddress":{"AddressType":3,"Port":11,"IPAddress":"10.0.0.1"},)"
                            R"("PeerAddress":{"AddressType":4,"Port":12,"IPAddress":"10.0.0.2"}}})";
const std::string kEntry2 = R"({"ChannelID":2,"TransPortCfg":{"Enabled":1,"SerialID":6,"TransMode":7,)"
                            R"("LocalAddress":{"AddressType":8,"Port":21,"IPAddress":"10.0.0.3"},)"
                            R"("PeerAddress":{"AddressType":9,"Port":22,"IPAddress":"10.0.0.4"}}})";

std::string ports(int dwNum, const std::string& strItems)
{
    return R"({"Num":)" + std::to_string(dwNum) + R"(,"SerialPortList":[)" + strItems + "]}";
}

std::string table(int dwNum, const std::string& strItems)
{
    return R"({"Num":)" + std::to_string(dwNum) + R"(,"SerialTransList":[)" + strItems + "]}";
}

TEST_F(SerialSettings, PortsAndDataOnTheWire)
{
    const std::string strPorts = ports(2, kPort1 + "," + kPort2);
    tagVELORAKSerialPorts stPorts = {};
    const tagVELORAKSerialPorts stNone = {-1};
    tagVELORAKSerialPortCfgInfo stRead = {};
    const tagVELORAKSerialPortCfgInfo stChanged = {2, 10, 11, 12, 13, 14, 15};
    const tagVELORAKSerialDataTransInfo stData = {-2, 0x80000005, "A\"B"};

    expectWire({
        {[&] { return outcome(VELORAK_GetSerialPort(m_lpUserID, &stPorts)); },
         {"GET " + kPortsPath},
         {strPorts}},
        {[&] { return outcome(VELORAK_SetSerialPort(m_lpUserID, &stPorts)); },
         {"PUT " + kPortsPath + " " + strPorts}},
        {[&] { return outcome(VELORAK_SetSerialPort(m_lpUserID, &stNone)); },
         {"PUT " + kPortsPath + R"( {"Num":-1,"SerialPortList":[]})"}},
        {[&] { return outcome(VELORAK_GetSerialPortCfgInfo(m_lpUserID, 1, &stRead)); },
         {"GET " + kPortsPath},
         {strPorts}},
        {[&] { return outcome(VELORAK_SetSerialPortCfgInfo(m_lpUserID, &stChanged)); },
         {"GET " + kPortsPath,
          "PUT " + kPortsPath + " " +
              ports(2, kPort1 + R"(,{"ChannelID":2,"Mode":10,"SerialParam":)"
                                R"({"BaudRate":11,"DataBit":12,"FlowCtrl":13,"Parity":14,"StopBit":15}})")},
         {strPorts}},
        {[&] { return outcome(VELORAK_SetSerialDataTrans(m_lpUserID, &stData)); },
         {"PUT /LAPI/V1.0/IO/SerialDataTrans "
          "{\n\t\"ChannelID\":\t-2,\n\t\"DataLen\":\t2147483653,\n\t\"Data\":\t\"A\\\"B\"\n}"}},
    });
    EXPECT_THAT(stRead, testing::FieldsAre(1, 4, 9600, 8, 3, 0, 2));
}

TEST_F(SerialSettings, ForwardingTableOnTheWire)
{
    const std::string strTable = table(2, kEntry1 + "," + kEntry2);
    tagVELORAKSerialTrans astEntries[VELORAK_SERIAL_TRANS_MAX] = {};
    tagVELORAKSerialTransList stList = {0, astEntries};
    const tagVELORAKSerialTransList stNone = {};
    tagVELORAKSerialTransCfgInfo stRead = {};
    stRead.PeerAddress.byReserved[0] = 1;
    tagVELORAKSerialTransCfgInfo stChanged = {1, 5, 30, {31, "a", 32}, {33, "", 34}};
    memset(stChanged.PeerAddress.IPAddress, 'b', sizeof stChanged.PeerAddress.IPAddress);

    expectWire({
        {[&] { return outcome(VELORAK_GetSerialTrans(m_lpUserID, &stList)); },
         {"GET " + kTransPath},
         {strTable}},
        {[&] { return outcome(VELORAK_SetSerialTrans(m_lpUserID, &stList)); },
         {"PUT " + kTransPath + " " + strTable}},
        {[&] { return outcome(VELORAK_SetSerialTrans(m_lpUserID, &stNone)); },
         {"PUT " + kTransPath + R"( {"Num":0,"SerialTransList":[]})"}},
        {[&] { return outcome(VELORAK_GetSerialTransCfgInfo(m_lpUserID, 6, &stRead)); },
         {"GET " + kTransPath},
         {strTable}},
        {[&] { return outcome(VELORAK_SetSerialTransCfgInfo(m_lpUserID, &stChanged)); },
         {"GET " + kTransPath,
          "PUT " + kTransPath + " " +
              table(2, R"({"ChannelID":5,"TransPortCfg":{"Enabled":1,"SerialID":5,"TransMode":30,)"
                       R"("LocalAddress":{"AddressType":31,"Port":32,"IPAddress":"a"},)"
                       R"("PeerAddress":{"AddressType":33,"Port":34,"IPAddress":")" +
                           std::string(64, 'b') + R"("}}},)" + kEntry2)},
         {strTable}},
    });
    using namespace testing;
    EXPECT_THAT(stRead, FieldsAre(1, 2, 7, FieldsAre(8, StrEq("10.0.0.3"), 21, _),
                                  FieldsAre(9, StrEq("10.0.0.4"), 22, Contains(1))));
}

struct tagReplyCase
{
    std::string strData;
    int dwResult;
    int32_t dwNum;
    size_t uFilled;
};

// How many records a reply has written to, of those whose ChannelID was 0.
template <typename Records>
size_t filled(const Records& astRecords)
{
    return std::count_if(std::begin(astRecords), std::end(astRecords),
                         [](const auto& stRecord) { return stRecord.ChannelID != 0; });
}

TEST_F(SerialSettings, OddPortRepliesStayInsideTheRecord)
{
    std::string strForty = kPort1;
    for (int i = 1; i < 40; ++i)
        strForty += "," + kPort1;
    const tagReplyCase astCases[] = {
        {ports(40, strForty), 0, 32, 32},
        {ports(-5, kPort1), 0, 1, 1},
        {ports(1, R"(7,{"ChannelID":2,"Mode":[],"SerialParam":"x"})"), 0, 2, 1},
        {ports(2, ""), VELORAK_E_NO_CHANNEL, 2, 0},
        {R"({"Num":3})", VELORAK_E_FAILED, 3, 0},
    };
    for (const tagReplyCase& stCase : astCases) {
        SCOPED_TRACE(stCase.strData);
        tagVELORAKSerialPorts astPorts[2] = {};
        m_oCamera.answerNext(sim::success(stCase.strData));
        EXPECT_EQ(outcome(VELORAK_GetSerialPort(m_lpUserID, astPorts)), stCase.dwResult);
        EXPECT_EQ(astPorts[0].Num, stCase.dwNum);
        EXPECT_EQ(filled(astPorts[0].SerialPortList), stCase.uFilled);
        EXPECT_EQ(astPorts[1].Num, 0);
    }
}

TEST_F(SerialSettings, OddTableRepliesStayInsideTheArray)
{
    constexpr int32_t kUntouched = 99;
    const std::string strThree = kEntry1 + "," + kEntry2 + "," + kEntry1;
    const tagReplyCase astCases[] = {
        {table(3, strThree), 0, 2, 2},
        {table(1, strThree), 0, 1, 1},
        {table(-1, strThree), 0, -1, 0},
        {table(2, R"({"ChannelID":1,"TransPortCfg":[3]})"), 0, 2, 1},
        {table(0, strThree), VELORAK_E_NO_CHANNEL, kUntouched, 0},
        {"{}", VELORAK_E_NO_CHANNEL, kUntouched, 0},
        {R"({"Num":1})", VELORAK_E_FAILED, 1, 0},
    };
    for (const tagReplyCase& stCase : astCases) {
        SCOPED_TRACE(stCase.strData);
        tagVELORAKSerialTrans astEntries[VELORAK_SERIAL_TRANS_MAX + 1] = {};
        tagVELORAKSerialTransList stList = {kUntouched, astEntries};
        m_oCamera.answerNext(sim::success(stCase.strData));
        EXPECT_EQ(outcome(VELORAK_GetSerialTrans(m_lpUserID, &stList)), stCase.dwResult);
        EXPECT_EQ(stList.Num, stCase.dwNum);
        EXPECT_EQ(filled(astEntries), stCase.uFilled);
    }
}

TEST_F(SerialSettings, AddressIsKeptEmptiedOrCut)
{
    tagVELORAKSerialTrans astEntries[VELORAK_SERIAL_TRANS_MAX] = {{0, 0, 0, 0, {0, "old"}, {0, "old"}}};
    tagVELORAKSerialTransList stList = {0, astEntries};
    m_oCamera.answerNext(sim::success(table(2, R"({"TransPortCfg":{"LocalAddress":{"Port":1}}},)"
                                               R"({"TransPortCfg":{"PeerAddress":{"IPAddress":")" +
                                                   std::string(100, '1') + R"("}}})")));

    ASSERT_TRUE(VELORAK_GetSerialTrans(m_lpUserID, &stList));
    EXPECT_STREQ(astEntries[0].LocalAddress.IPAddress, "");
    EXPECT_STREQ(astEntries[0].PeerAddress.IPAddress, "old");
    EXPECT_EQ(astEntries[1].PeerAddress.IPAddress, std::string(63, '1'));
}

TEST_F(SerialSettings, RecordThatCannotBeUsedIsRefusedUnsent)
{
    const tagVELORAKSerialPorts stTooMany = {VELORAK_SERIAL_PORT_MAX + 1};
    const tagVELORAKSerialDataTransInfo stNoData = {1, 1, nullptr};
    tagVELORAKSerialTransList stNoArray = {1, nullptr};

    EXPECT_EQ(outcome(VELORAK_SetSerialPort(m_lpUserID, &stTooMany)), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(outcome(VELORAK_SetSerialDataTrans(m_lpUserID, &stNoData)), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(outcome(VELORAK_GetSerialTrans(m_lpUserID, &stNoArray)), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(outcome(VELORAK_SetSerialTrans(m_lpUserID, &stNoArray)), VELORAK_E_INVALID_PARAM);
    EXPECT_THAT(takeWire(m_oCamera), testing::IsEmpty());
}

TEST_F(SerialSettings, PortOrEntryThatIsNotFoundIsNotWritten)
{
    const tagVELORAKSerialPortCfgInfo stPort = {3};
    const tagVELORAKSerialTransCfgInfo stEntry = {1, 2};
    const int dwEarlier = outcome(VELORAK_SetSerialPortCfgInfo(m_lpUserID, nullptr));
    ASSERT_EQ(dwEarlier, VELORAK_E_INVALID_PARAM);

    m_oCamera.answerNext(sim::success(table(2, kEntry1 + "," + kEntry2)));
    EXPECT_EQ(outcome(VELORAK_SetSerialTransCfgInfo(m_lpUserID, &stEntry)), dwEarlier);
    m_oCamera.answerNext(sim::success(ports(3, kPort1 + "," + kPort2 + R"(,{"ChannelID":3})")));
    EXPECT_EQ(outcome(VELORAK_SetSerialPortCfgInfo(m_lpUserID, &stPort)), dwEarlier);
    m_oCamera.answerNext(sim::success(ports(1, kPort1)));
    EXPECT_EQ(outcome(VELORAK_SetSerialPortCfgInfo(m_lpUserID, &stPort)), VELORAK_E_SERIAL_NOT_FOUND);

    EXPECT_THAT(takeWire(m_oCamera), testing::Each(testing::StartsWith("GET")));
}

} // namespace
