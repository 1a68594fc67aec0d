#pragma once
// A reward is paid into the balances at the moment it is fixed: the currency setter stores the
// new total and analytics "source" reports it, before anything is shown. The currency flight
// (ParabolaController) only shows an amount paid this way; it never pays.
#include <string>

namespace glim {

// Pays `amount` of "SOFT" (cash) or "HARD" (gems; any other kind too) for `placement`.
// Nothing is paid for an amount of 0 or less; a total beyond the int range stops at its
// largest value. Returns what was paid.
int CreditCurrency(const std::string& type, int amount, const std::string& placement);

}  // namespace glim
