#include "tests/discovery/xml.h"

#include <expat.h>

#include <map>

#include "base/handles.h"

namespace {

const std::map<std::string, std::string> kPrefixes = {
    {"http://www.w3.org/2003/05/soap-envelope", "s"},
    {"http://schemas.xmlsoap.org/ws/2004/08/addressing", "a"},
    {"http://www.w3.org/2005/08/addressing", "a5"},
    {"http://www.w3.org/2001/XMLSchema-instance", "i"},
    {kDiscovery, "d"},
};

// Expat gives "namespace name".
std::string prefixed(const std::string& strName)
{
    const size_t uBlank = strName.find(' ');
    const auto itPrefix = kPrefixes.find(strName.substr(0, uBlank));
    return itPrefix != kPrefixes.end() ? itPrefix->second + ":" + strName.substr(uBlank + 1) : strName;
}

} // namespace

std::string envelope(const std::string& strHeader, const std::string& strBody)
{
    std::string strXml = "<?xml version='1.0' encoding='UTF-8'?>\n<s:Envelope";
    for (const auto& [strNamespace, strPrefix] : kPrefixes)
        strXml += " xmlns:" + strPrefix + "='" + strNamespace + "'";
    return strXml + "><s:Header>" + strHeader + "</s:Header><s:Body>" + strBody + "</s:Body></s:Envelope>";
}

std::string relatesTo(const std::string& strMessageID)
{
    return "<a:RelatesTo>" + strMessageID + "</a:RelatesTo>";
}

std::string probeMatch(const std::string& strScopes, const std::string& strXAddrs)
{
    return "<d:ProbeMatch><a:EndpointReference><a:Address>urn:uuid:1</a:Address></a:EndpointReference>"
           "<d:Types>x:NetworkVideoTransmitter</d:Types><d:Scopes>" +
           strScopes + "</d:Scopes><d:XAddrs>" + strXAddrs +
           "</d:XAddrs><d:MetadataVersion>1</d:MetadataVersion></d:ProbeMatch>";
}

std::string probeMatches(const std::string& strMessageID, const std::string& strMatches)
{
    return envelope(relatesTo(strMessageID), "<d:ProbeMatches>" + strMatches + "</d:ProbeMatches>");
}

std::string addressAnswer(const std::string& strSerial, const std::string& strResult)
{
    return envelope("", "<d:SetDeviceAddrRsp><d:DeviceInfo><d:DeviceSerialNo>" + strSerial +
                            "</d:DeviceSerialNo></d:DeviceInfo>" +
                            (strResult.empty() ? "" : "<d:result>" + strResult + "</d:result>") +
                            "</d:SetDeviceAddrRsp>");
}

std::string outline(const std::string& strXml)
{
    std::string strOutline;
    const ns_QrnSDK::COwned<XML_ParserStruct, XML_ParserFree> pParser(XML_ParserCreateNS(nullptr, ' '));
    XML_SetUserData(pParser.get(), &strOutline);
    XML_SetElementHandler(
        pParser.get(),
        [](void* pOutline, const char* pszName, const char** ppszAttributes) {
            std::string& strText = *static_cast<std::string*>(pOutline);
            strText += prefixed(pszName);
            for (; *ppszAttributes; ppszAttributes += 2)
                strText += "[" + prefixed(ppszAttributes[0]) + "=" + ppszAttributes[1] + "]";
            strText += "(";
        },
        [](void* pOutline, const char*) { *static_cast<std::string*>(pOutline) += ")"; });
    XML_SetCharacterDataHandler(pParser.get(), [](void* pOutline, const char* pcText, int dwLength) {
        static_cast<std::string*>(pOutline)->append(pcText, dwLength);
    });
    const bool bWellFormed =
        XML_Parse(pParser.get(), strXml.data(), strXml.size(), XML_TRUE) == XML_STATUS_OK;
    return bWellFormed ? strOutline : "";
}

std::string textIn(const std::string& strOutline, const std::string& strElement)
{
    const size_t uElement = strOutline.find(strElement + "(");
    if (uElement == std::string::npos)
        return "";
    const size_t uText = uElement + strElement.size() + 1;
    return strOutline.substr(uText, strOutline.find(')', uText) - uText);
}
