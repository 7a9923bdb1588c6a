#pragma once

#include <string>

#include "tests/camera/http_server.h"

namespace sim {

enum class EAuth
{
    Digest,
    DigestWithoutQop,
    DigestWithQopList, // offers "auth,auth-int", and takes only "auth"
    DigestWithAuthInt, // offers and takes only "auth-int", whose hash covers the body

    Basic,
    Unknown, // a scheme that nobody speaks
    None
};

// Challenges and verifies, by RFC 2617.
struct tagAuthenticator
{
    EAuth eScheme = EAuth::Digest;
    std::string strUser = "admin";
    std::string strPassword = "open-sesame";
    std::string strRealm = "lane-camera";
    std::string strNonce = "5f3a9c01";
    std::string strChallenge; // when set, sent in the place of the scheme's own challenge

    bool accepts(const tagRequest& stRequest) const;
    // The "WWW-Authenticate" header line.
    std::string challenge() const;
};

std::string base64(std::string_view svBytes);
std::string md5(std::string_view svBytes);

} // namespace sim
