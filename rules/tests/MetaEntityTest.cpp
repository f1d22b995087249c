/*
 * Checks the key-value store behind the metadata objects. Each MetaEntity is built from a
 * null-terminated array of permitted keys, and both reading and writing reject a key outside that
 * set with an exception. A permitted key without a value yields a shared empty boost::any, so
 * callers can tell an unset key from an unknown one.
 */
#include "rules/MetaEntity.h"
#include "rules/MetaSchluessel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvekrules_35_0 {
namespace {

// Walks the array up to its null terminator and keeps order and duplicates, which the entity's own
// key set does not. Comparing both sizes therefore reveals a key listed twice.
std::vector<std::string> alsListe(const char* const* schluessel) {
    std::vector<std::string> liste;
    for (; *schluessel != nullptr; ++schluessel) {
        liste.push_back(*schluessel);
    }
    return liste;
}

TEST(MetaEntity, SchluesselmengenDerEntitaeten) {
    const struct {
        const char* name;
        const char* const* schluessel;
        std::size_t anzahl;
        const char* erster;
        const char* letzter;
    } faelle[] = {
        {"Datenart", MetaDatenartSchluessel, 38, "Datenart", "EncodingUTF8"},
        {"Feld", MetaFeldSchluessel, 47, "Name", "IndexFieldRequired4SbKzQuery"},
        {"Container", MetaContainerSchluessel, 10, "Name", "IndexFields"},
        {"Regel", MetaRegelSchluessel, 11, "Container", "Fehlerfeld"},
        {"Zuordnung", MetaZuordnungSchluessel, 4, "Quelleinheit", "GruppenIDFuerNaechsteFreie"},
    };
    for (const auto& fall : faelle) {
        const std::vector<std::string> liste = alsListe(fall.schluessel);
        // A wrong size stops the test here, because front() and back() must not be called on an
        // empty list.
        ASSERT_EQ(fall.anzahl, liste.size()) << fall.name;
        EXPECT_EQ(fall.erster, liste.front()) << fall.name;
        EXPECT_EQ(fall.letzter, liste.back()) << fall.name;
        const MetaEntity entity(fall.schluessel);
        EXPECT_EQ(fall.anzahl, entity.getSchluessel().size()) << fall.name << ": keine Dubletten";
    }
}

TEST(MetaEntity, JedeSchluesselmengeWeistEinenUnbekanntenSchluesselAb) {
    const struct {
        const char* const* schluessel;
        const char* unbekannt;
    } faelle[] = {
        {MetaDatenartSchluessel, "MetaFeldEindeutig"}, {MetaFeldSchluessel, "Zusatzpruefung"},
        {MetaContainerSchluessel, "MaxZeile"},        {MetaRegelSchluessel, "name"},
        {MetaZuordnungSchluessel, "Name"},
    };
    for (const auto& fall : faelle) {
        MetaEntity entity(fall.schluessel);
        try {
            entity.getWert(fall.unbekannt);
            // Reached only if getWert returns normally, which would mean that the unknown key was
            // accepted.
            ADD_FAILURE() << fall.unbekannt;
        } catch (const SchluesselNichtDefiniertException& e) {
            EXPECT_EQ(std::string("Unbekannter Schluessel '") + fall.unbekannt +
                          "' beim Zugriff auf die Metadatenschnittstelle.",
                      e.what());
            EXPECT_EQ(fall.unbekannt, e.getSchluessel());
            // The exception carries the address of the rejecting entity, not a copy. The entity is
            // declared outside the try block, so the pointer is still valid in the handler.
            EXPECT_EQ(&entity, e.getEntity());
        }
        // Writing must not add a new key to the set, so it fails just as reading does.
        EXPECT_THROW(entity.setWert(fall.unbekannt, 1), SchluesselNichtDefiniertException);
    }
}

TEST(MetaEntity, ErlaubterSchluesselOhneWertIstLeer) {
    MetaEntity entity(MetaFeldSchluessel);
    EXPECT_TRUE(entity.getWert("InterneNr").empty());
    // Every empty answer is the one process-wide empty value.
    EXPECT_EQ(&entity.getWert("InterneNr"), &entity.getWert("SbKz"));
    EXPECT_EQ(&MetaEntity::leererWert(), &entity.getWert("SbKz"));
    EXPECT_EQ("MetaEntity", entity.getName());
}

TEST(MetaEntity, SetWertErsetztUndLeererWertLoescht) {
    MetaEntity entity(MetaFeldSchluessel);
    entity.setWert("MaxZeile", 1);
    entity.setWert("MaxZeile", 99);
    EXPECT_EQ(99, boost::any_cast<int>(entity.getWert("MaxZeile")));
    // Storing an empty any brings the key back to its unset state. The key itself stays permitted,
    // so the next read does not throw.
    entity.setWert("MaxZeile", boost::any());
    EXPECT_TRUE(entity.getWert("MaxZeile").empty());
}

TEST(MetaEntity, DoppelteSchluesselZaehlenEinmalUndGrossschreibungZaehlt) {
    // Three entries with one repeated name must give a set of two keys.
    const char* const schluessel[] = {"Name", "PfadName", "Name", nullptr};
    MetaEntity entity(schluessel);
    EXPECT_EQ(2u, entity.getSchluessel().size());
    EXPECT_THROW(entity.getWert("name"), SchluesselNichtDefiniertException);
    // A failed write leaves the store unchanged.
    entity.setWert("Name", std::string("a"));
    EXPECT_THROW(entity.setWert("NAME", std::string("b")), SchluesselNichtDefiniertException);
    EXPECT_EQ("a", boost::any_cast<std::string>(entity.getWert("Name")));
}

}  // namespace
}  // namespace tarvekrules_35_0
