// The programme and its two windows as the program builds them, with a recorder in place of the
// message boxes: the messages are remembered and answered at once, while repaints and the return
// to the start window still reach the real programme and windows; the person's answers are the
// test's. Each test builds its own, on the stack, from the start-up state.
#pragma once

#include "computer/random.h"
#include "rules/game.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/recorder.h"
#include "windows/board/Unit2.h"
#include "windows/drawing/geometry.h"
#include "windows/drawing/paint_box.h"
#include "windows/files/game_files.h"
#include "windows/files/interrupted_games.h"
#include "windows/programme/programme.h"
#include "windows/start/Unit1.h"
#include "windows/widgets/message_box.h"
#include "windows/widgets/spin_edit.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <functional>

#include <algorithm>
#include <array>

class tenregistreurFenetres final : public tenregistreur {
  public:
    // The keeper's messages wait while a box shows, as with the real windows.
    tenregistreurFenetres(tprogramme& programme, TForm2& form2)
        : programme_(programme), form2_(form2) {
        programme_.tenirMessagesPendant(uneBoiteSAffiche);
    }
    ~tenregistreurFenetres() override { programme_.tenirMessagesPendant({}); }
    tenregistreurFenetres(const tenregistreurFenetres&) = delete;
    tenregistreurFenetres& operator=(const tenregistreurFenetres&) = delete;

    void repeindre() override {
        tenregistreur::repeindre();
        form2_.repeindre();
    }
    void retourDepart() override {
        tenregistreur::retourDepart();
        programme_.finDePartie();
    }

  private:
    tprogramme& programme_;
    TForm2& form2_;
};

// The person's answers, as each test says: no file chosen, no file replaced, nothing deleted, and
// a game only memory holds dropped, unless a test answers otherwise. The questions about such a
// game are kept, in order.
class treponsesDeTest final : public treponses {
  public:
    explicit treponsesDeTest(tprogramme& programme) : programme_(programme) {
        programme_.repondrePar(this);
    }
    ~treponsesDeTest() override { programme_.repondrePar(nullptr); }
    treponsesDeTest(const treponsesDeTest&) = delete;
    treponsesDeTest& operator=(const treponsesDeTest&) = delete;

    std::function<QString(bool enregistrer)> fichier = [](bool) { return QString(); };
    std::function<bool(const QString& chemin)> remplacer = [](const QString&) { return false; };
    std::function<bool(const QString& question)> supprimer = [](const QString&) { return false; };
    QStringList questions_perte;
    tchoixPerte reponse_perte = tchoixPerte::abandonner;

    QString choisirFichier(bool enregistrer) override { return fichier(enregistrer); }
    bool confirmerRemplacement(const QString& chemin) override { return remplacer(chemin); }
    tchoixPerte garderOuAbandonner(const QString& question) override {
        questions_perte << question;
        return reponse_perte;
    }
    bool confirmerSuppression(const QString& question) override { return supprimer(question); }

  private:
    tprogramme& programme_;
};

inline const char* const refus = "Vous ne pouvez pas jouer là !";

inline const ttab depart = positionDepart().tableau;

inline QStringList textes(const std::vector<std::string>& messages) {
    QStringList l;
    for (const std::string& m : messages)
        l << QString::fromStdString(m);
    return l;
}

// Every draw of the computer's choice takes the first of its candidates.
inline void toujoursLePremier() {
    installerTirages([](int32_t) { return 0; });
}

inline bool estResultat(const std::string& message) {
    return message == "Haut a gagné !" || message == "Bas a gagné !" || message == "Egalité !";
}

inline QPoint centreCase(tcase c) {
    return cercleDeCase(c).topLeft() + QPoint(80, 80);
}

inline ttab plateau(std::array<int32_t, 6> rangee_haut, std::array<int32_t, 6> rangee_bas) {
    return {rangee_haut, rangee_bas};
}

inline int grainesEnJeu() {
    return nombreGraines(tableau, haut) + nombreGraines(tableau, bas) + score.score_haut +
           score.score_bas;
}

struct tetatDeDepart {
    // Never the player's own games: Qt's test folders, and none kept when a test starts but what
    // preparer puts there, before any window is made.
    explicit tetatDeDepart(const std::function<void()>& preparer = {}) {
        QStandardPaths::setTestModeEnabled(true);
        if (vider_le_dossier)
            QDir(dossierDesParties()).removeRecursively();
        if (preparer) {
            QDir().mkpath(dossierDesParties());
            preparer();
        }
        reinitialiserEtat();
        installerTirages({});
    }
    ~tetatDeDepart() { installerTirages({}); }
    // False in a child playing as another copy beside the test: the folder, and the library in
    // it, are the test's.
    static inline bool vider_le_dossier = true;
};

struct tfenetresDeTest : tetatDeDepart {
    // The programme first, then the windows, its views, as main() builds them.
    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreurFenetres enregistreur{programme, form2};

    explicit tfenetresDeTest(const std::function<void()>& preparer = {}) : tetatDeDepart(preparer) {
        // The library and the exercises opened, and what they tell delivered, before the test acts.
        programme.bibliotheque().attendre();
        QCoreApplication::processEvents();
        programme.carnet().attendre();
        QCoreApplication::processEvents();
        form1.show();
    }

    void ouvrirDeuxPersonnes() { QTest::mouseClick(form1.Button1, Qt::LeftButton); }

    void ouvrirContreOrdinateur(bool la_personne_commence, int profondeur) {
        form1.CheckBox1->setChecked(la_personne_commence);
        form1.SpinEdit1->setValue(profondeur);
        QTest::mouseClick(form1.Button2, Qt::LeftButton);
    }

    // A person clicks on a board they can see.
    void cliquer(QPoint point) {
        if (!QTest::qWaitForWindowExposed(&form2))
            qFatal("the board window never showed");
        QTest::mouseClick(form2.PaintBox1, Qt::LeftButton, {}, point);
    }
    void cliquer(tcase c) { cliquer(centreCase(c)); }

    long resultats() const {
        return std::count_if(enregistreur.messages.begin(), enregistreur.messages.end(),
                             estResultat);
    }
    bool departRevenu() const { return form1.isVisible() && !form2.isVisible(); }
};
