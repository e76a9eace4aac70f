#pragma once

#include <string>

namespace shiliu::test {

// Full path of a file in tests/support/certs: "ca.pem" (the test CA), "server.pem" and
// "server.key" (127.0.0.1 and localhost, signed by the test CA), "untrusted.pem" and
// "untrusted.key" (self-signed, trusted by nobody).
std::string TestCertFile(const std::string& name);

// Makes the program trust the test CA for the rest of the process by pointing
// SSL_CERT_FILE at it. Call it before any request is made (it changes the environment).
void UseTestCa();

}  // namespace shiliu::test
