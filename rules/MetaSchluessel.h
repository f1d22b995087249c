#ifndef KELO_RULES_METASCHLUESSEL_H
#define KELO_RULES_METASCHLUESSEL_H

// The allowed key sets of the metadata entities, in table order, each ended by a null pointer.

namespace tarvekrules_35_0 {

extern const char* const MetaDatenartSchluessel[];    // 38 keys of the data kind
extern const char* const MetaFeldSchluessel[];        // 47 keys of a field
extern const char* const MetaContainerSchluessel[];   // 10 keys of a container
extern const char* const MetaRegelSchluessel[];       // 11 keys of a rule
extern const char* const MetaZuordnungSchluessel[];   // 4 keys of a mapping entry

}  // namespace tarvekrules_35_0

#endif
