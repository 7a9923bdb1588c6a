// The lens and the fill light.
#include "config/system_LAPI.h"

namespace ns_QrnSDK {

// The command goes out as given, without a range check; the other four members are fixed at 0.
int CSystemLAPI::ctrlZoomFocus(int32_t dwCommand)
{
    const std::string strBody = CJson::object()
                                    .add("PTZCmd", dwCommand)
                                    .add("ContinueTime", 0)
                                    .add("Para1", 0)
                                    .add("Para2", 0)
                                    .add("Para3", 0)
                                    .formatted();
    return put("/LAPI/V1.0/Channel/0/PTZ/PTZCtrl", strBody)
        .sendFailText("Http Put ctrlZoomFocus fail, url : %s")
        .parseFailText("ctrlZoomFocus, Parse response fail, retcode : %d, url : %s, response : %s")
        .send();
}

// Describes one lamp with four properties, of which the first alone carries the level. With Level
// 60 the list holds Index, Property and Level as 0, 0, 60, then 1, 1, 0, then 2, 2, 0 and 3, 3, 0.
int CSystemLAPI::lampCtrl(const tagVELORAKLampCtrlInfo* pstLamp)
{
    constexpr int kPropertyCount = 4;
    CJson oProperties = CJson::array();
    for (int i = 0; i < kPropertyCount; ++i)
        oProperties.append(
            CJson::object().add("Index", i).add("Property", i).add("Level", i == 0 ? pstLamp->Level : 0));
    // Num here and in the body below is the fixed 1 that matches the single lamp in LampList; a
    // second lamp would need the outer Num raised with it. The move leaves oProperties spent.
    CJson oLamp = CJson::object().add("Type", 1).add("Num", 1).add("PropertyList", std::move(oProperties));

    const std::string strBody = CJson::object()
                                    .add("Enable", pstLamp->Enable)
                                    .add("Type", 1)
                                    .add("Mode", pstLamp->Mode)
                                    .add("Num", 1)
                                    .add("LampList", CJson::array().append(std::move(oLamp)))
                                    .compact();
    return put("/LAPI/V1.1/Channels/0/Image/LampCtrl/Video", strBody)
        .sendFailText("HTTP PUT Lamp Content fail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
