/*
 * Exercises the checks and conversions of tax numbers, whose internal form has thirteen digits,
 * against fake definitions that a test may alter before the call. Number and definitions go into a
 * verifier; out come an error number, a message, or a converted value paired with a message, and
 * damaged definitions or missing arguments surface as std::runtime_error. The verifiers are mostly
 * the shared instances, so variations live in the fake, which also records the last question put
 * to it. Parameterised tables cover the ordinary cases per Land, and single tests cover null
 * definitions, broken definitions and concurrent use.
 */
#include "rules/verifiers/SteuernummerVerifier.h"

#include "rules/verifiers/tests/FakeDefdatenSteuernummer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tarvekrules_35_0 {
namespace {

using testing_defdaten::FakeDefdatenSteuernummer;

// The placeholder $<fieldName>$ is part of the expected text: the verifier returns it unreplaced.
const std::string UNGUELTIG = "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";

// A number with the error number expected for it; 0 means that it is accepted.
struct NummerFall {
    const char* wert;
    std::uint32_t fehler;
};

// GoogleTest prints a parameter through this operator when a case fails. Without it the struct
// would appear as raw bytes, which hold a pointer instead of the digits.
std::ostream& operator<<(std::ostream& os, const NummerFall& f) { return os << f.wert; }

class SteuernummerPruefungTest : public ::testing::TestWithParam<NummerFall> {
protected:
    // GoogleTest builds a new fixture for each parameter, so every case starts with unaltered
    // definitions.
    FakeDefdatenSteuernummer defdaten;
};

TEST_P(SteuernummerPruefungTest, Fehlernummer) {
    EXPECT_EQ(SteuernummerVerifier::getInstanz().pruefe(GetParam().wert, &defdaten),
              GetParam().fehler);
}

// One valid number per Land of the test definitions, and the same number with
// another check digit. Land 11 by hand: digits 1127 0 123 4567 against the
// factors 0,3,2,1,0,7,6,5,4,3,2,1 sum to 98; 98 mod 11 = 10; 11 - 10 = 1.
INSTANTIATE_TEST_SUITE_P(
    JedesLand, SteuernummerPruefungTest,
    ::testing::Values(NummerFall{"0915012345673", 0}, NummerFall{"0915012345670", 1005},
                      NummerFall{"1127012345671", 0}, NummerFall{"1127012345670", 1005},
                      NummerFall{"1250012345673", 0}, NummerFall{"1250012345670", 1005},
                      NummerFall{"1333012345671", 0}, NummerFall{"1333012345670", 1005},
                      NummerFall{"1401012345670", 0}, NummerFall{"1401012345671", 1005},
                      NummerFall{"1555012345677", 0}, NummerFall{"1555012345670", 1005},
                      NummerFall{"1601012345678", 0}, NummerFall{"1601012345670", 1005},
                      NummerFall{"1733012345675", 0}, NummerFall{"1733012345670", 1005},
                      NummerFall{"1801012345670", 0}, NummerFall{"1801012345671", 1005},
                      NummerFall{"1919034567899", 0}, NummerFall{"1919034567890", 1005},
                      NummerFall{"2001012345678", 0}, NummerFall{"2001012345670", 1005},
                      NummerFall{"2144012345672", 0}, NummerFall{"2144012345670", 1005},
                      NummerFall{"2201012345670", 0}, NummerFall{"2201012345671", 1005},
                      NummerFall{"2366034567899", 0}, NummerFall{"2366034567890", 1005},
                      NummerFall{"2401012345678", 0}, NummerFall{"2401012345670", 1005},
                      NummerFall{"2599012345676", 0}, NummerFall{"2599012345670", 1005}));

// Where a later check could also object, the number is chosen so that it does not. 1127000045672
// weighs 3+4+7+16+15+12+7 = 64, 64 mod 11 = 9 and 11 - 9 = 2, its own last digit, so 1003 can come
// only from the zero group. 1127099945675 weighs 226, remainder 6, check digit 5, which leaves the
// negative pattern as the sole reason for 1004.
INSTANTIATE_TEST_SUITE_P(
    Fehler, SteuernummerPruefungTest,
    ::testing::Values(
        // Form of the internal number.
        NummerFall{"112701234567", 1001}, NummerFall{"11270123456712", 1001},
        NummerFall{"1127112345671", 1001}, NummerFall{"1127O12345671", 1001},
        NummerFall{"", 1001},
        // A tax office the definitions reject, even with the right check digit,
        // and a Land they do not know.
        NummerFall{"1102023456784", 1002}, NummerFall{"3301012345678", 1002},
        // Second group all zeros; second group 999 is a negative pattern of Land 11.
        NummerFall{"1127000045672", 1003}, NummerFall{"1127099945675", 1004}));

TEST(SteuernummerVerifierTest, ElferVerfahrenMitRestEinsLehntJedePruefzifferAb) {
    FakeDefdatenSteuernummer defdaten;
    // 1127 0 100 0002 weighs 0+3+4+7+0+7+0+0+0+0+0+2 = 23 = 2 * 11 + 1.
    for (char p = '0'; p <= '9'; ++p) {
        // With remainder 1 the check digit would have to be 11 - 1 = 10, which no single digit can
        // express, so all ten candidates must fail.
        EXPECT_EQ(SteuernummerVerifier::getInstanz().pruefe(std::string("112701000002") + p,
                                                            &defdaten),
                  1005u)
            << p;
    }
}

TEST(SteuernummerVerifierTest, FragtDasVerfahrenMitLandFinanzamtUndZweiterGruppe) {
    FakeDefdatenSteuernummer defdaten;
    // Has to run before the fields are read, because the fake fills them during this call.
    // 1127012345671 splits into office 1127, a fixed 0, second group 123, then 4567 and the check
    // digit 1; the Land is the first two digits of the office.
    ASSERT_EQ(SteuernummerVerifier::getInstanz().pruefe("1127012345671", &defdaten), 0u);
    EXPECT_EQ(defdaten.letzteVerfahrensfrage.bundesland, 11);
    EXPECT_EQ(defdaten.letzteVerfahrensfrage.finanzamt, 1127);
    EXPECT_EQ(defdaten.letzteVerfahrensfrage.gruppe2, 123);
}

// Null definitions are allowed here, unlike in the conversions. The first number has a wrong check
// digit and the second an arbitrary Land, yet both give 0; the third still fails because its fifth
// digit is not 0.
TEST(SteuernummerVerifierTest, OhneDefinitionenZaehltNurDieForm) {
    const SteuernummerVerifier& v = SteuernummerVerifier::getInstanz();
    EXPECT_EQ(v.pruefe("1127012345670", nullptr), 0u);
    EXPECT_EQ(v.pruefe("9999099999999", nullptr), 0u);
    EXPECT_EQ(v.pruefe("1127112345671", nullptr), 1001u);
}

// The same number passes with the unaltered definitions, so the 1005 stems from the procedure name
// alone. An unknown name is reported as an error number and does not throw.
TEST(SteuernummerVerifierTest, UnbekanntesVerfahrenIstFalschePruefziffer) {
    FakeDefdatenSteuernummer defdaten;
    defdaten.laender[11].verfahren = "11er-verfahren";
    EXPECT_EQ(SteuernummerVerifier::getInstanz().pruefe("1127012345671", &defdaten), 1005u);
}

TEST(SteuernummerVerifierTest, FehlerhafteDefinitionenWerfenMitIhrerMeldung) {
    const SteuernummerVerifier& v = SteuernummerVerifier::getInstanz();
    struct Fall {
        int land;
        const char* wert;
        // The lambdas in the table capture nothing and therefore convert to this plain function
        // pointer. Each one damages a single field of the Land its number belongs to.
        void (*verderbe)(testing_defdaten::FakeLand&);
        const char* meldung;
    } faelle[] = {
        {11, "1127012345671", [](testing_defdaten::FakeLand& l) { l.faktoren.pop_back(); },
         "Der Array mit den im Pruefziffernverfahren notwendigen Faktoren hat nicht die erwartete "
         "Laenge 12."},
        {13, "1333012345671", [](testing_defdaten::FakeLand& l) { l.summanden.push_back(1); },
         "Der Array mit den im Pruefziffernverfahren notwendigen Summanden hat nicht die "
         "erwartete Laenge 12."},
        {11, "1127012345671", [](testing_defdaten::FakeLand& l) { l.negativmuster = {"["}; },
         "Das Negativmuster \"[\" hat eine ungueltige Syntax."},
        // Undecided is not "no match": the number would pass unchecked.
        {11, "1127012345671",
         [](testing_defdaten::FakeLand& l) { l.negativmuster = {"(*LIMIT_MATCH=1000)(\\d|\\d|\\d)*\\D"}; },
         "Das Negativmuster \"(*LIMIT_MATCH=1000)(\\d|\\d|\\d)*\\D\" laesst sich nicht auswerten: match limit "
         "exceeded."},
    };
    // The last pattern demands a non-digit after a run of digits, which a number made of digits
    // cannot supply. Backtracking through three equal alternatives per digit then exceeds the
    // match limit of 1000, and the verifier must throw instead of treating this as no match.
    for (const Fall& fall : faelle) {
        // Created anew per case so that the damage of one case does not reach the next.
        FakeDefdatenSteuernummer defdaten;
        fall.verderbe(defdaten.laender[fall.land]);
        try {
            v.pruefe(fall.wert, &defdaten);
            // Reached only if nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << fall.meldung;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), fall.meldung);
        }
    }
}

// Digit counts of the definitions that leave the thirteen digits are not used
// as positions: the check fails with 1005 and the conversions with the
// invalid-number message instead of an out-of-range error.
TEST(SteuernummerVerifierTest, UnpassendeStellenzahlenSindKeinAbsturz) {
    const SteuernummerVerifier& v = SteuernummerVerifier::getInstanz();
    // After the fifth digit eight digits remain, the last of them the check digit. A second group
    // of 8 would swallow it, 40 runs past the end, and 0 or -1 describes no group.
    for (int g2 : {-1, 0, 8, 40}) {
        FakeDefdatenSteuernummer defdaten;
        defdaten.laender[11].stellenGruppe2 = g2;
        EXPECT_EQ(v.pruefe("1127012345671", &defdaten), 1005u) << g2;
    }
    struct Stellen {
        // The first three pairs spoil the office count, since the internal number has just four
        // office digits; the last two keep 2 office digits and spoil the third group.
        int finanzamt, gruppe3;
    } faelle[] = {{5, 4}, {9, 4}, {-1, 4}, {2, 9}, {2, -3}};
    for (const Stellen& s : faelle) {
        FakeDefdatenSteuernummer defdaten;
        defdaten.laender[11].stellenFinanzamt = s.finanzamt;
        defdaten.laender[11].stellenGruppe3 = s.gruppe3;
        const KonvertierungsErgebnis anzeige = v.konvertiereNachOberflaeche("1127012345671", &defdaten);
        // A refused conversion hands the input back unchanged next to the message.
        EXPECT_EQ(anzeige.wert, "1127012345671");
        EXPECT_EQ(anzeige.meldung, UNGUELTIG);
    }
    FakeDefdatenSteuernummer defdaten;
    defdaten.laender[11].stellenFinanzamt = 6;
    // The office part is written with six digits to suit the altered count, although the internal
    // number has room for four.
    const KonvertierungsErgebnis intern = v.konvertiereNachIntern("112701/123/45671@11", &defdaten);
    EXPECT_EQ(intern.wert, "112701/123/45671@11");
    EXPECT_EQ(intern.meldung, UNGUELTIG);
}

struct FormFall {
    const char* intern;
    const char* anzeige;
};

class SteuernummerUmwandlungTest : public ::testing::TestWithParam<FormFall> {
protected:
    FakeDefdatenSteuernummer defdaten;
};

// Runs both directions from the literals, so an error in one direction cannot be hidden by the
// opposite error in the other.
TEST_P(SteuernummerUmwandlungTest, HinUndZurueck) {
    const SteuernummerVerifier& v = SteuernummerVerifier::getInstanz();
    const KonvertierungsErgebnis anzeige = v.konvertiereNachOberflaeche(GetParam().intern, &defdaten);
    EXPECT_EQ(anzeige.wert, GetParam().anzeige);
    EXPECT_EQ(anzeige.meldung, "");
    const KonvertierungsErgebnis intern = v.konvertiereNachIntern(GetParam().anzeige, &defdaten);
    EXPECT_EQ(intern.wert, GetParam().intern);
    EXPECT_EQ(intern.meldung, "");
}

// Reading 27/123/45671@11 puts Land 11 before 27, inserts the fifth digit 0 and appends 123 and
// 45671, giving 1127012345671. Group lengths differ by Land: 250 1234 5673@12 has a second group
// of four digits. Land 09 is absent because its display form cannot be read back.
INSTANTIATE_TEST_SUITE_P(
    JedesLand, SteuernummerUmwandlungTest,
    ::testing::Values(FormFall{"1127012345671", "27/123/45671@11"},
                      FormFall{"1250012345673", "250 1234 5673@12"},
                      FormFall{"1333012345671", "33/123/45671@13"},
                      FormFall{"1401012345670", "140112345670@14"},
                      FormFall{"1555012345677", "0555/123/45677@15"},
                      FormFall{"1601012345678", "01/123 45678@16"},
                      FormFall{"1733012345675", "733/1234/5675@17"},
                      FormFall{"1801012345670", "01/123/45670@18"},
                      FormFall{"1919034567899", "919-345-67899@19"},
                      FormFall{"2001012345678", "01/1234/5678@20"},
                      FormFall{"2144012345672", "144/123/45672@21"},
                      FormFall{"2201012345670", "01 123/45670@22"},
                      FormFall{"2366034567899", "2366/34567899@23"},
                      FormFall{"2401012345678", "401/123/45678@24"},
                      FormFall{"2599012345676", "99/123/45676@25"},
                      FormFall{"9116012345674", "9116/123/45674@91"}));

TEST(SteuernummerVerifierTest, AnzeigeformOhneWandlung) {
    FakeDefdatenSteuernummer defdaten;
    const SteuernummerVerifier& v = SteuernummerVerifier::getInstanz();
    // Land 09 displays three office digits; "9" + "915" never begins with "09".
    EXPECT_EQ(v.konvertiereNachOberflaeche("0915012345673", &defdaten).wert, "915/123/45673@09");
    // In order: no Land after the '@', wrong separators, a Land that is not a number, a last group
    // one digit short, and a Land unknown to the definitions.
    for (const char* wert : {"915/123/45673@09", "27/123/45671@", "27-123-45671@11",
                             "27/123/45671@1x", "27/123/4567@11", "27/123/45671@33"}) {
        const KonvertierungsErgebnis e = v.konvertiereNachIntern(wert, &defdaten);
        EXPECT_EQ(e.wert, wert);
        EXPECT_EQ(e.meldung, UNGUELTIG) << wert;
    }
    // A display form of the same shape in another Land takes that Land's number.
    EXPECT_EQ(v.konvertiereNachIntern("27/123/45671@13", &defdaten).wert, "1327012345671");

    // The number is checked before it is formatted. A wrong check digit gives back the input with
    // a message of its own, not the one used for unreadable display forms.
    const KonvertierungsErgebnis unguelt = v.konvertiereNachOberflaeche("1127012345670", &defdaten);
    EXPECT_EQ(unguelt.wert, "1127012345670");
    EXPECT_EQ(unguelt.meldung, "Konvertiere nur gültige Steuernummmern.");
}

// Missing definitions or a missing '@' throw, whereas an '@' with nothing behind it only yields a
// message, as the test above shows.
TEST(SteuernummerVerifierTest, UmwandlungBrauchtDefinitionenUndBundesland) {
    const SteuernummerVerifier& v = SteuernummerVerifier::getInstanz();
    const std::string ohne =
        "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige "
        "defdatenSteuernummer! (IMetafeld::convert)";
    for (int richtung = 0; richtung < 2; ++richtung) {
        try {
            richtung == 0 ? v.konvertiereNachIntern("27/123/45671@11", nullptr)
                          : v.konvertiereNachOberflaeche("1127012345671", nullptr);
            ADD_FAILURE() << richtung;
        } catch (const std::runtime_error& e) {
            // Compares contents, not addresses, because ohne is a std::string.
            EXPECT_EQ(e.what(), ohne);
        }
    }
    FakeDefdatenSteuernummer defdaten;
    try {
        v.konvertiereNachIntern("27/123/45671", &defdaten);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Der uebergebene String \"27/123/45671\" muss neben der Steuernummer in "
                  "Oberflaechendarstellung, getrennt durch das Zeichen '@', auch die "
                  "Bundeslandnummer enthalten.");
    }
}

// The error number is lost here: a wrong check digit (1005) and a wrong form (1001) give the same
// message, and a valid number gives an empty one.
TEST(SteuernummerVerifierTest, PruefeMitMeldung) {
    FakeDefdatenSteuernummer defdaten;
    const SteuernummerVerifier& v = SteuernummerVerifier::getInstanz();
    EXPECT_EQ(v.pruefeMitMeldung("1127012345671", &defdaten), "");
    EXPECT_EQ(v.pruefeMitMeldung("1127012345670", &defdaten), UNGUELTIG);
    EXPECT_EQ(v.pruefeMitMeldung("112", &defdaten), UNGUELTIG);
}

// Each distinct display form is compiled once, also when several threads
// convert at the same time.
TEST(SteuernummerVerifierTest, AnzeigemusterWerdenEinmalJeFormUebersetzt) {
    // A separate instance, because patterns cached in the shared one by other tests would distort
    // the count at the end.
    const SteuernummerVerifier v;
    const std::vector<FormFall> faelle = {{"1127012345671", "27/123/45671@11"},
                                          {"1333012345671", "33/123/45671@13"},
                                          {"1250012345673", "250 1234 5673@12"},
                                          {"1401012345670", "140112345670@14"}};
    std::vector<std::thread> threads;
    // One slot per thread: no two threads write the same element, and the slots are read only
    // after all threads have been joined.
    std::vector<int> fehler(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads are already
        // running.
        threads.emplace_back([&, t]() {
            // The fake stores the last question asked, so sharing one between threads could make
            // them write to it at once.
            FakeDefdatenSteuernummer defdaten;
            for (int runde = 0; runde < 50; ++runde) {
                // The offset t starts the threads on different entries: thread 0 with Land 11,
                // thread 1 with Land 13, which need the same pattern at about the same time.
                const FormFall& fall = faelle[(t + runde) % faelle.size()];
                if (v.konvertiereNachIntern(fall.anzeige, &defdaten).wert != fall.intern) {
                    ++fehler[t];
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(fehler, std::vector<int>(4, 0));
    // Laender 11 and 13 share one display form.
    EXPECT_EQ(v.getAnzahlAnzeigeMuster(), 3u);
}

// Every rejection has the single number 301, be it another office, a wrong check digit, a wrong
// length or a zero second group. 1127012345671 is valid for Land 11 and still refused here.
TEST(BundessteuernummerVerifierTest, Fehlernummern) {
    FakeDefdatenSteuernummer defdaten;
    const BundessteuernummerVerifier& v = BundessteuernummerVerifier::getInstanz();
    const NummerFall faelle[] = {{"9116012345674", 0},  {"9116012345670", 301},
                                 {"9117012345674", 301}, {"1127012345671", 301},
                                 {"911601234567", 301},  {"9116000045674", 301}};
    for (const NummerFall& f : faelle) {
        EXPECT_EQ(v.pruefe(f.wert, &defdaten), f.fehler) << f.wert;
    }
    // The federal office is asked with no tax office number of its own.
    v.pruefe("9116012345674", &defdaten);
    // The valid number was checked once more just before this, since the loop ended with other
    // inputs and the fake keeps only the latest question.
    EXPECT_EQ(defdaten.letzteVerfahrensfrage.finanzamt, -1);
    // Without definitions not even the form is checked, in contrast to SteuernummerVerifier.
    EXPECT_EQ(v.pruefe("irgendwas", nullptr), 0u);
    // This verifier returns the display form as it is, while SteuernummerVerifier turns the same
    // text into 9116012345674.
    EXPECT_EQ(v.konvertiereNachIntern("9116/123/45674@91", &defdaten).wert, "9116/123/45674@91");
}

TEST(BundesfinanzamtsnummerVerifierTest, Fehlernummern) {
    FakeDefdatenSteuernummer defdaten;
    const BundesfinanzamtsnummerVerifier& v = BundesfinanzamtsnummerVerifier::getInstanz();
    // 201 stands for anything but four digits, 202 for four digits that the definitions do not
    // accept as an office.
    const NummerFall faelle[] = {{"1127", 0},  {"0915", 0},   {"1128", 202}, {"1234", 202},
                                 {"123", 201}, {"12345", 201}, {"12a4", 201}, {"", 201}};
    for (const NummerFall& f : faelle) {
        EXPECT_EQ(v.pruefe(f.wert, &defdaten), f.fehler) << f.wert;
    }
    // With null definitions even a number that is too short passes.
    EXPECT_EQ(v.pruefe("123", nullptr), 0u);
}

}  // namespace
}  // namespace tarvekrules_35_0
