// The declaration preparation: the head and foot variables it adds to the base fixation's.
#include "comp/keloqvt2/print/fixations/ErklVorbereitung.h"

#include <gtest/gtest.h>

#include "comp/keloqvt2/print/fixations/tests/Druckfall.h"
#include "util/KeloDate.h"

namespace kelo {
namespace print2 {
namespace {

using test::Druckfall;

// Runs the whole fixation with an empty second argument. Block, control data and parameters must
// be filled in before the call; the results are then read from the case's exports or from the
// global variables of its state.
void vorbereiten(Druckfall& fall) {
    ErklVorbereitung().evaluate(&fall.state, {}, fall.parameter.get(), fall.exports.get());
}

// Kind "S" gives the tax number on the first page, its "_sb" variant and the following pages. Kind
// "O" gives the optional replacement text on page one, or the stored identifier without one, while
// later pages show the identifier in both cases. With an empty kind none of the three exports is
// written, even though a number is stored.
TEST(ErklVorbereitungTest, TaxNumberOrOrdnungsbegriffPerPage) {
    struct Fall {
        const char* name;
        const char* art;
        const char* stnr;
        const char* text;  // "ordnungsbegriff.text.stb_erste_seite_druck"; null: absent
        const char* seite1;
        // A single blank here is an export that was written, whereas "<fehlt>" stands for one that
        // was not; the two must not be merged.
        const char* seite1sb;
        const char* seite2ff;
    };
    // In the first row the stored 9101012345677 comes out as 101/123/45677. In the second the
    // conversion fails and the stored text is used with its outer blanks removed, so " 12/345 "
    // prints as "12/345" behind the prefix.
    for (const Fall& f : std::vector<Fall>{
             {"S", "S", "9101012345677", nullptr, "Steuernummer 101/123/45677", "Steuernummer 101/123/45677",
              "Steuernummer 101/123/45677"},
             // The host cannot convert it: the stored number, not the bare prefix.
             {"SnichtKonvertierbar", "S", " 12/345 ", nullptr, "Steuernummer 12/345", "Steuernummer 12/345",
              "Steuernummer 12/345"},
             {"OmitText", "O", "OB1", "Neuaufnahme", "Ordnungsbegriff Neuaufnahme", " ", "Ordnungsbegriff OB1"},
             {"OohneText", "O", "OB1", nullptr, "Ordnungsbegriff OB1", " ", "Ordnungsbegriff OB1"},
             {"keine", "", "9101012345677", nullptr, "<fehlt>", "<fehlt>", "<fehlt>"}}) {
        // A new case for each row keeps exports and log lines of one row from satisfying the
        // checks of the next.
        Druckfall fall;
        // Replaces the kind "S" and the number that the Druckfall constructor has already put into
        // the block.
        fall.block.setOrdNrArt(f.art);
        fall.block.setStNr(f.stnr);
        fall.parameter->setStringVariable("prefix.steuernummer", "Steuernummer ");
        fall.parameter->setStringVariable("prefix.ordnungsbegriff", "Ordnungsbegriff ");
        // Without a text the parameter is not set at all, so the "OohneText" row tests a missing
        // entry, not an empty one.
        if (f.text != nullptr) {
            fall.parameter->setStringVariable("ordnungsbegriff.text.stb_erste_seite_druck", f.text);
        }
        vorbereiten(fall);
        EXPECT_EQ(f.seite1, fall.exportiert("steuernummer_oder_ordnungsbegriff_seite1")) << f.name;
        EXPECT_EQ(f.seite1sb, fall.exportiert("steuernummer_oder_ordnungsbegriff_seite1_sb")) << f.name;
        EXPECT_EQ(f.seite2ff, fall.exportiert("steuernummer_oder_ordnungsbegriff_seite2ff")) << f.name;
        // Comparing the two booleans checks both directions: the warning must be logged for the
        // row with an empty kind and must be absent for the others.
        EXPECT_EQ(std::string(f.art).empty(),
                  fall.host.logger.contains("Weder Steuernummer noch Ordnungsbegriff sind verfuegbar!"));
    }
}

TEST(ErklVorbereitungTest, PrintoutDateIsTheTransmissionDateOrToday) {
    Druckfall uebermittelt;
    // Only the date part of the time stamp is printed: 20190717 becomes 17.07.2019 and the time
    // 143005 is dropped.
    uebermittelt.control.uebermittlungszeitpunkt = "20190717143005";
    vorbereiten(uebermittelt);
    EXPECT_EQ("17.07.2019", uebermittelt.exportiert("export.meta.ausfertigungsdatum"));
    EXPECT_FALSE(uebermittelt.host.logger.contains("Lokale Rechnerzeit ermitteln."));

    Druckfall ohne;
    // Read before the run, because the day may change while the test is running. The check below
    // accepts this date or the one read afterwards.
    const std::string vorher = kelo::util::KeloDate().format("%d.%m.%Y");
    vorbereiten(ohne);
    const std::string heute = ohne.exportiert("export.meta.ausfertigungsdatum");
    EXPECT_TRUE(heute == vorher || heute == kelo::util::KeloDate().format("%d.%m.%Y")) << heute;
    EXPECT_EQ(10u, heute.size());
    EXPECT_TRUE(ohne.host.logger.contains("Lokale Rechnerzeit ermitteln."));
}

// The long text is chosen by a Bescheid of "ja" or "1", or by field 0100076 holding "1" while
// Bescheid is empty. "nein" gives the short text, both with the field missing and with the field
// at "0".
TEST(ErklVorbereitungTest, LongOrShortSignatureTexts) {
    struct Fall {
        const char* bescheid;
        const char* feld0100076;  // null: absent
        const char* erwartet;
    };
    for (const Fall& f : {Fall{"nein", nullptr, "kurz"}, Fall{"ja", nullptr, "lang"}, Fall{"1", nullptr, "lang"},
                          Fall{"", "1", "lang"}, Fall{"nein", "0", "kurz"}}) {
        Druckfall fall;
        fall.block.setBescheid(f.bescheid);
        // Null leaves the field out of the declaration, which is a different input from the stored
        // "0" of the last row.
        if (f.feld0100076 != nullptr) {
            fall.feld("/ESt1A/Allgemeine_Angaben/0100076", f.feld0100076);
        }
        // Both texts are supplied in each row, so the export shows which one was picked and not
        // merely which one was available.
        fall.parameter->setStringVariable("1030_lang", "lang");
        fall.parameter->setStringVariable("1030_kurz", "kurz");
        vorbereiten(fall);
        EXPECT_EQ(f.erwartet, fall.exportiert("export.block103031.beschreibung")) << f.bescheid;
    }
}

TEST(ErklVorbereitungTest, ManufacturerIdHeadAndFoot) {
    Druckfall fall;
    // The prefix is set but no manufacturer id is, and the export below is then a single blank
    // instead of a prefix with nothing behind it.
    fall.parameter->setStringVariable("schluesselbereich.prefixFuerSteuerIds", "ID: ");
    fall.block.setTeleNummer("T123");
    fall.block.setVorgang("01");
    fall.block.setCopyright("(C) Beispiel");
    fall.block.setUnterfallart("50");
    fall.block.setEmpfaengerId("F");
    fall.block.setEmpfaenger("9101");
    fall.feld("/USt2A/Allgemeine_Angaben/3000901", "Muster");
    // The field that holds the surname is configured by its id. Here 3000901 leads to the value
    // "Muster" stored above, which arrives in export.steuernamen.
    fall.parameter->setStringVariable("feldid.stpfl1.nachname", "3000901");
    vorbereiten(fall);
    EXPECT_EQ(" ", fall.exportiert("export.schluesselbereich.herstellerid"));
    EXPECT_EQ("T123", fall.exportiert("export.meta.telenummer"));
    EXPECT_EQ("01", fall.exportiert("export.meta.vorgang"));
    EXPECT_EQ("(C) Beispiel", fall.exportiert("export.meta.copyright"));
    EXPECT_EQ("50", fall.exportiert("export.meta.unterfallart"));
    // The declaration holds only the recipient id "F" and the number "9101", so the office name is
    // looked up and not copied from the block.
    EXPECT_EQ("Finanzamt Isarwinkel", fall.exportiert("export.meta.finanzamtname"));
    EXPECT_EQ("Muster", fall.exportiert("export.steuernamen"));
    // This flag is read from the global variables of the state, not from the exports like the
    // values above.
    EXPECT_EQ("nein", fall.global("export.steuerfall.istSigniert"));

    Druckfall mitId;
    mitId.control.herstellerId = "74931";
    mitId.parameter->setStringVariable("schluesselbereich.prefixFuerSteuerIds", "ID: ");
    vorbereiten(mitId);
    EXPECT_EQ("ID: 74931", mitId.exportiert("export.schluesselbereich.herstellerid"));
}

// The prefix is added only to a number made up of digits: 0301234 gets "Telefon: ", while 030/1234
// is printed as stored because of the slash. The document type picks the target variable: "KE"
// uses the plain name, "KEeU" and "FZD" use the one ending in ".ende".
TEST(ErklVorbereitungTest, AdviserTelephone) {
    struct Fall {
        const char* nummer;
        const char* prefix;
        const char* typ;
        const char* variable;
        const char* erwartet;
    };
    for (const Fall& f :
         {Fall{"0301234", "Telefon: ", "KE", "export.mitwirkung.aufbereiteteTelefonNr", "Telefon: 0301234"},
          Fall{"030/1234", "Telefon: ", "KE", "export.mitwirkung.aufbereiteteTelefonNr", "030/1234"},
          Fall{"0301234", "", "", "export.mitwirkung.aufbereiteteTelefonNr", "0301234"},
          Fall{"0301234", "Telefon: ", "KEeU", "export.mitwirkung.aufbereiteteTelefonNr.ende", "Telefon: 0301234"},
          Fall{"0301234", "Telefon: ", "FZD", "export.mitwirkung.aufbereiteteTelefonNr.ende", "Telefon: 0301234"}}) {
        Druckfall fall;
        fall.feld("/USt2A/Unterschrift/3002505", f.nummer);
        fall.parameter->setStringVariable("mitwirkung.telefon.feldid", "3002505");
        fall.parameter->setStringVariable("mitwirkung.telefon.prefixWennNumerisch", f.prefix);
        // The document type is taken from the exports, not the parameters, so it has to be there
        // before exportTelefonnummer runs.
        fall.exports->setStringVariable("export.dokument.typ", f.typ);
        // Calls this one step directly, so no other part of the preparation can write or change
        // the variables under test.
        ErklVorbereitung().exportTelefonnummer(fall.service(), fall.parameter.get(), fall.exports.get());
        EXPECT_EQ(f.erwartet, fall.exportiert(f.variable)) << f.nummer << " " << f.typ;
    }
    // The field id is configured but the declaration has no value for it; this is reported with
    // the id in the message.
    Druckfall ohne;
    ohne.parameter->setStringVariable("mitwirkung.telefon.feldid", "3002505");
    ErklVorbereitung().exportTelefonnummer(ohne.service(), ohne.parameter.get(), ohne.exports.get());
    EXPECT_TRUE(ohne.host.logger.contains(
        "Daten für das Feld 3002505 (Telefonnummer im Bereich Mitwirkung) wurden nicht gefunden."));
}

// A short or unreadable tax year gives a short or empty short form, never an aborted print.
TEST(ErklVorbereitungTest, TaxYearAndItsShortForm) {
    // The short form is what follows the first two characters, not the last two characters: "2018"
    // gives "18", but "201" gives "1" and not "01". The text is not checked for digits, as "abcd"
    // shows.
    for (const auto& f : std::vector<std::pair<const char*, const char*>>{
             {"2018", "18"}, {"201", "1"}, {"20", ""}, {"2", ""}, {"", ""}, {"abcd", "cd"}}) {
        Druckfall fall;
        fall.block.setZeitraum(f.first);
        // The one-character and empty years matter most here: taking a substring from position 2
        // would throw std::out_of_range for them, while for "20" it just yields an empty text.
        EXPECT_NO_THROW(vorbereiten(fall)) << f.first;
        EXPECT_EQ(f.first, fall.exportiert("export.meta.veranlagungszeitraum"));
        EXPECT_EQ(f.second, fall.exportiert("export.meta.veranlagungszeitraum.kurzform")) << f.first;
    }
}

// The name is joined from tax year, data kind, tax number and the ids that are present, each id
// behind an underscore. An empty first id leaves no double underscore, so the first row ends in
// "7_E.pdf". A preview adds "_Preview" before the extension. In the last row the dots and slashes
// become underscores: "../../x" turns into six underscores and an x, "a/b" into "a_b", so the
// result names no other directory.
TEST(ErklVorbereitungTest, OutputFileNameFromTheDeclaration) {
    struct Fall {
        const char* stnr;
        const char* id;
        const char* idEhefrau;
        bool vorschau;
        const char* erwartet;
    };
    for (const Fall& f : {Fall{"9101012345677", "", "E", false, "2018USt9101012345677_E.pdf"},
                          Fall{"9101012345677", "I", "E", false, "2018USt9101012345677_I_E.pdf"},
                          Fall{"9101012345677", "", "", true, "2018USt9101012345677_Preview.pdf"},
                          Fall{"../../x", "a/b", "", false, "2018USt______x_a_b.pdf"}}) {
        Druckfall fall;
        fall.block.setStNr(f.stnr);
        fall.block.setID(f.id);
        fall.block.setIDEhefrau(f.idEhefrau);
        fall.control.vorschau = f.vorschau;
        vorbereiten(fall);
        EXPECT_EQ(f.erwartet, fall.exportiert("keloprint.output.filename"));
    }
}

// Covers the two early exits. Without a registered service the fixation ends silently; with a
// service that has no declaration it logs a message. Neither writes an export, and both get null
// parameters, so the exits must come before the parameters are needed.
TEST(ErklVorbereitungTest, NothingWithoutServiceOrDeclaration) {
    kelo::host::FakeHost host;
    FormatState ohneService;
    BaseIntrusivePtr<SimplyTypedMap> exports(new SimplyTypedMap);
    ErklVorbereitung().evaluate(&ohneService, {}, nullptr, exports.get());
    EXPECT_TRUE(exports->getEntries().empty());
    EXPECT_TRUE(host.logger.lines.empty());

    FormatState ohneDaten;
    ohneDaten.registerService(DataSetServiceKeLoDataImpl::getDataSetServiceName(),
                              BaseIntrusivePtr<BaseObject>(new DataSetServiceKeLoDataImpl(nullptr)));
    // Reuses the export map of the first half, which was just checked to be empty, so an entry
    // found now would come from this call.
    ErklVorbereitung().evaluate(&ohneDaten, {}, nullptr, exports.get());
    EXPECT_TRUE(exports->getEntries().empty());
    EXPECT_TRUE(host.logger.contains(
        "Keine Steuerfalldaten vorhanden. Besteht eine KeLoData Anbindung? Klasse nicht funktionsfaehig!"));
}

}  // namespace
}  // namespace print2
}  // namespace kelo
