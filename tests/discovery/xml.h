// What devices say, written by hand under prefixes that the library does not use, and what the library says,
// read by a parser that it does not use.
#pragma once

#include <string>

inline const std::string kOnvif = "onvif://www.onvif.org";
inline const std::string kDiscovery = "http://schemas.xmlsoap.org/ws/2005/04/discovery";

// Declares s for the envelope, a and a5 for the two kinds of addressing, d for discovery and i for xsi.
std::string envelope(const std::string& strHeader, const std::string& strBody);
std::string relatesTo(const std::string& strMessageID);
std::string probeMatch(const std::string& strScopes, const std::string& strXAddrs = "http://192.0.2.1/onvif");
std::string probeMatches(const std::string& strMessageID, const std::string& strMatches);
std::string addressAnswer(const std::string& strSerial, const std::string& strResult);

// Each element as "prefix:Name[attribute=value](content)", with the prefixes above for the namespaces that
// the document has bound. Empty when it is not well-formed.
std::string outline(const std::string& strXml);
// The text of the first such element of an outline.
std::string textIn(const std::string& strOutline, const std::string& strElement);
