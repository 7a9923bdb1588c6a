#pragma once

namespace ns_QrnSDK {

// Replaces Digest responses, Basic credentials and the values of "PIN" and plate-password members with
// asterisks, in place and also where the message was cut in the middle of one. A member counts however a peer
// quotes it: in quotes or apostrophes, inside strings of strings with their backslashes, or as JSON or HTML
// escapes, with ':' or '=' after its name. Failure lines quote whole headers and replies, so this is done to
// every line rather than trusted to each caller.
void maskSecrets(char* pszMessage);

} // namespace ns_QrnSDK
