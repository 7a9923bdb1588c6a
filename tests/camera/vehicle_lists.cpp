#include "tests/camera/vehicle_lists.h"

#include <cJSON.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace sim {
namespace {

using CList = std::vector<tagListedVehicle>;
using CTree = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
using std::to_string;

CTree parse(const std::string& strJson)
{
    return {cJSON_Parse(strJson.c_str()), cJSON_Delete};
}

const cJSON* member(const cJSON* pObject, const char* pszKey)
{
    return cJSON_GetObjectItemCaseSensitive(pObject, pszKey);
}

int64_t number(const cJSON* pObject, const char* pszKey)
{
    const cJSON* pMember = member(pObject, pszKey);
    return pMember ? static_cast<int64_t>(pMember->valuedouble) : 0;
}

std::string text(const cJSON* pObject, const char* pszKey)
{
    const char* pszText = cJSON_GetStringValue(member(pObject, pszKey));
    return pszText ? pszText : "";
}

std::string jsonText(const std::string& strText)
{
    const CTree pNode(cJSON_CreateString(strText.c_str()), cJSON_Delete);
    return std::unique_ptr<char, decltype(&cJSON_free)>(cJSON_PrintUnformatted(pNode.get()), cJSON_free)
        .get();
}

tagListedVehicle vehicleOf(const cJSON* pItem)
{
    return {static_cast<int32_t>(number(pItem, "ID")),
            text(member(pItem, "PlateAttr"), "Plate"),
            static_cast<int32_t>(number(pItem, "Enabled")),
            number(pItem, "BeginTime"),
            number(pItem, "EndTime"),
            static_cast<uint32_t>(number(pItem, "UserDefined")),
            text(pItem, "Comment")};
}

// strPlateMember is the plate in the shape that the reply has for it.
std::string jsonOf(const tagListedVehicle& stVehicle, const std::string& strPlateMember)
{
    return R"({"ID":)" + to_string(stVehicle.dwId) + R"(,"Enabled":)" + to_string(stVehicle.bEnabled) +
           R"(,"UserDefined":)" + to_string(stVehicle.udwUserValue) + R"(,"Comment":)" +
           jsonText(stVehicle.strComment) + R"(,"BeginTime":)" + to_string(stVehicle.llBegin) +
           R"(,"EndTime":)" + to_string(stVehicle.llEnd) + "," + strPlateMember + "}";
}

// The members "Num" and pszKey.
std::string countedArray(const char* pszKey, const std::vector<std::string>& lstItems)
{
    std::string strItems;
    for (const std::string& strItem : lstItems)
        strItems += (strItems.empty() ? "" : ",") + strItem;
    return R"("Num":)" + to_string(lstItems.size()) + "," + jsonText(pszKey) + ":[" + strItems + "]";
}

using CFinder = CList::iterator (*)(CList&, const tagListedVehicle&);

CList::iterator byId(CList& lstVehicles, const tagListedVehicle& stWanted)
{
    return std::find_if(lstVehicles.begin(), lstVehicles.end(),
                        [&](const tagListedVehicle& stListed) { return stListed.dwId == stWanted.dwId; });
}

CList::iterator byPlate(CList& lstVehicles, const tagListedVehicle& stWanted)
{
    return std::find_if(lstVehicles.begin(), lstVehicles.end(), [&](const tagListedVehicle& stListed) {
        return stListed.strPlate == stWanted.strPlate;
    });
}

// fnChange gets each vehicle of the request, may give it its ID, and returns its result code.
tagAnswer changeEach(const tagRequest& stRequest, const std::function<int(tagListedVehicle&)>& fnChange)
{
    const CTree pBody = parse(stRequest.strBody);
    const cJSON* pItems = member(pBody.get(), "VehicleInfoList");
    std::vector<std::string> lstResults;
    for (const cJSON* pItem = pItems ? pItems->child : nullptr; pItem; pItem = pItem->next) {
        tagListedVehicle stVehicle = vehicleOf(pItem);
        const int dwCode = fnChange(stVehicle);
        lstResults.push_back(R"({"ReqSeq":)" + to_string(number(pItem, "ReqSeq")) + R"(,"VehicleID":)" +
                             to_string(stVehicle.dwId) + R"(,"Plate":)" + jsonText(stVehicle.strPlate) +
                             R"(,"ResultCode":)" + to_string(dwCode) + "}");
    }
    return success("{" + countedArray("VehicleList", lstResults) + "}");
}

template <CFinder pfnFind>
tagAnswer modify(CList& lstVehicles, const tagRequest& stRequest)
{
    return changeEach(stRequest, [&](tagListedVehicle& stVehicle) {
        const auto it = pfnFind(lstVehicles, stVehicle);
        if (it == lstVehicles.end())
            return CVehicleLists::kNotListed;
        stVehicle.dwId = it->dwId;
        *it = stVehicle;
        return 0;
    });
}

template <CFinder pfnFind>
tagAnswer erase(CList& lstVehicles, const tagRequest& stRequest)
{
    return changeEach(stRequest, [&](const tagListedVehicle& stVehicle) {
        const auto it = pfnFind(lstVehicles, stVehicle);
        if (it == lstVehicles.end())
            return CVehicleLists::kNotListed;
        lstVehicles.erase(it);
        return 0;
    });
}

tagAnswer empty(CList& lstVehicles, const tagRequest&)
{
    lstVehicles.clear();
    return success();
}

// The ID ends the path; the plate is in the body.
template <CFinder pfnFind>
tagAnswer query(CList& lstVehicles, const tagRequest& stRequest)
{
    tagListedVehicle stWanted;
    stWanted.dwId = atoi(stRequest.strTarget.substr(stRequest.strTarget.rfind('/') + 1).c_str());
    stWanted.strPlate = text(parse(stRequest.strBody).get(), "Plate");
    const auto it = pfnFind(lstVehicles, stWanted);
    if (it == lstVehicles.end())
        return refusal(CVehicleLists::kNotListed);
    return success(jsonOf(*it, R"("PlateAttr":{"Plate":)" + jsonText(it->strPlate) + "}"));
}

tagAnswer queryPage(const CList& lstVehicles, const tagRequest& stRequest)
{
    const CTree pBody = parse(stRequest.strBody);
    const cJSON* pRules = member(pBody.get(), "QueryInfo");
    size_t uPage = 1;
    std::string strPart;
    for (const cJSON* pRule = pRules ? pRules->child : nullptr; pRule; pRule = pRule->next) {
        if (number(pRule, "QryType") == 4 && number(pRule, "Mode") == 4)
            uPage = std::stoul(text(pRule, "Data"));
        else
            strPart = text(pRule, "Data");
    }

    constexpr size_t kPageSize = 10;
    size_t uTotal = 0;
    std::vector<std::string> lstItems;
    for (const tagListedVehicle& stVehicle : lstVehicles)
        if (stVehicle.strPlate.find(strPart) != std::string::npos && uTotal++ / kPageSize + 1 == uPage)
            lstItems.push_back(jsonOf(stVehicle, R"("PlateNum":)" + jsonText(stVehicle.strPlate)));
    return success(R"({"Total":)" + to_string(uTotal) + R"(,"TotalPage":)" +
                   to_string((uTotal + kPageSize - 1) / kPageSize) + R"(,"CurPage":)" + to_string(uPage) +
                   "," + countedArray("VehicleInfo", lstItems) + "}");
}

// The content of the form's part "file".
std::optional<std::string> uploadedFile(const std::string& strForm)
{
    const size_t uHeadEnd = strForm.find("\r\n\r\n", strForm.find(R"( name="file")"));
    if (uHeadEnd == std::string::npos)
        return std::nullopt;
    return strForm.substr(uHeadEnd + 4, strForm.rfind("\r\n--") - uHeadEnd - 4);
}

} // namespace

void CVehicleLists::attach(CCamera& oCamera)
{
    for (const int dwList : {0, 1}) {
        const auto on = [&](const std::string& strRoute, auto fnHandler) {
            oCamera.on(strRoute, [this, dwList, fnHandler](const tagRequest& stRequest) {
                const std::lock_guard oLock(m_oMutex);
                return fnHandler(m_alstVehicles[dwList], stRequest);
            });
        };

        const std::string strLot = " /LAPI/V1.0/ParkingLots/" + to_string(dwList);
        on("POST" + strLot + "/Vehicle", [this](auto&... args) { return add(args...); });
        on("PUT" + strLot + "/Vehicle", modify<byId>);
        on("PUT" + strLot + "/Vehicle/ByPlate", modify<byPlate>);
        on("POST" + strLot + "/Delete", erase<byId>);
        on("POST" + strLot + "/Vehicle/ByPlate", erase<byPlate>);
        on("DELETE" + strLot + (dwList == 0 ? "/GateAllowList" : "/GateBlockList"), empty);
        on("GET" + strLot + "/Vehicle/*", query<byId>);
        on("POST" + strLot + "/Vehicle/SearchByPlate", query<byPlate>);
        on("POST" + strLot + "/BatchQuery", queryPage);

        const std::string strFile = std::string(" /LAPI/V1.0/Smart/FeatureGalleyFile/") +
                                    (dwList == 0 ? "GateAllowlist" : "GateBlocklist");
        on("POST" + strFile, [this](auto&... args) { return import(args...); });
        oCamera.on("GET" + strFile + ".csv",
                   [this, dwList](const tagRequest&) { return tagAnswer::http(200, file(dwList)); });
    }
}

std::string CVehicleLists::file(int dwList) const
{
    const std::lock_guard oLock(m_oMutex);
    std::ostringstream oFile;
    for (const tagListedVehicle& stVehicle : m_alstVehicles.at(dwList))
        oFile << stVehicle.strPlate << ',' << stVehicle.bEnabled << ',' << stVehicle.llBegin << ','
              << stVehicle.llEnd << ',' << stVehicle.udwUserValue << ',' << stVehicle.strComment << '\n';
    return oFile.str();
}

tagAnswer CVehicleLists::add(CList& lstVehicles, const tagRequest& stRequest)
{
    return changeEach(stRequest, [&](tagListedVehicle& stVehicle) {
        if (byPlate(lstVehicles, stVehicle) != lstVehicles.end())
            return kAlreadyListed;
        stVehicle.dwId = ++m_dwLastId;
        lstVehicles.push_back(stVehicle);
        return 0;
    });
}

tagAnswer CVehicleLists::import(CList& lstVehicles, const tagRequest& stRequest)
{
    const std::optional<std::string> content = uploadedFile(stRequest.strBody);
    if (!content)
        return refusal(kBadFile);

    CList lstImported;
    std::istringstream oFile(*content);
    for (tagListedVehicle stVehicle; std::getline(oFile, stVehicle.strPlate, ',');) {
        char cComma = 0;
        oFile >> stVehicle.bEnabled >> cComma >> stVehicle.llBegin >> cComma >> stVehicle.llEnd >> cComma >>
            stVehicle.udwUserValue >> cComma;
        if (!std::getline(oFile, stVehicle.strComment))
            return refusal(kBadFile);
        stVehicle.dwId = ++m_dwLastId;
        lstImported.push_back(stVehicle);
    }
    lstVehicles = lstImported;
    return success();
}

} // namespace sim
