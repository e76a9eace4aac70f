/*
 * Builds paths into the test certificate folder and points SSL_CERT_FILE at the test CA,
 * overwriting any earlier value.
 */
#include "support/test_ca.h"

#include <cstdlib>

namespace shiliu::test {

std::string TestCertFile(const std::string& name) {
  return std::string(SHILIU_TEST_DATA_DIR) + "/support/certs/" + name;
}

void UseTestCa() { ::setenv("SSL_CERT_FILE", TestCertFile("ca.pem").c_str(), 1); }

}  // namespace shiliu::test
