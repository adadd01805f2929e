/*
 * Holds the address of the current tfenetres, which starts at a silent object and returns to it on
 * null, so fenetres() always has one to give.
 */
#include "rules/platform.h"

namespace {

class tsilence final : public tfenetres {
  public:
    void message(const std::string&) override {}
    void repeindre() override {}
    void retourDepart() override {}
};

tsilence silence;
tfenetres* installees = &silence;

} // namespace

// Only the address is kept: the object must outlive its use here.
void installerFenetres(tfenetres* f) {
    installees = f != nullptr ? f : &silence;
}

tfenetres& fenetres() {
    return *installees;
}
