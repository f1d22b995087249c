#ifndef KELO_RULESET_50_2018_REGELWERKEIGENSCHAFTEN_H
#define KELO_RULESET_50_2018_REGELWERKEIGENSCHAFTEN_H

#include <boost/any.hpp>

#include <string>

namespace kelo_50_2018 {

// The rule set's fixed property of that key, without building any metadata. Values are
// std::string, char ("Dezimaltrenner"), bool, or empty ("AppVersion", "MaxAnzahlUSB").
// Throws std::runtime_error "Der Schlüssel wird nicht unterstützt!" for any other key.
boost::any getRuleSetProperty(const std::string& key);

}  // namespace kelo_50_2018

#endif
