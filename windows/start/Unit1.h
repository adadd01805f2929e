// The start window: the person chooses two people on one screen, or a game against the computer
// with its depth, its difficulty and who moves first. Either button writes the settings, hides
// this window and asks for the board window; closing this window ends the program.
//
// Above the client area, whose size and controls stay as they were laid out, a menu bar resumes
// the kept game, opens a saved one, starts a demonstration and opens the help; the programme
// (windows/programme/programme.h) answers those requests, and this window shows or hides as it
// says.
//
// The window is a view of the programme, which owns the library, its review in the background
// and the exercises' notebook: it opens "Mes parties…", "Progrès…", "Exercices…" and "Parties
// interrompues…" over itself, and a line under the title says how many exercises are due today.
#pragma once

#include "rules/game_file.h"
#include "windows/start/start_menu.h"
#include "windows/widgets/placement.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>

class QCheckBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QSlider;
class tchampNombre;
class tdialogueInterrompues;
class tprogramme;

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(tprogramme& programme);

    QMenuBar* barre;
    QWidget* zone_client; // the controls' area, 635 x 299 at first, below the menu bar
    tmenuDepart menu;
    QLabel* Label4;
    QLabel* Label2;
    QLabel* Label3;
    tchampNombre* SpinEdit1;
    QSlider* track;
    QLabel* Label1;
    QPushButton* Button1;
    QCheckBox* CheckBox1;
    QPushButton* Button2;
    QLabel* exercices_a_faire;           // "3 exercices à faire", hidden when none is due
    tdialogueInterrompues* interrompues; // "Parties interrompues", over this window

  signals:
    // The settings are written: a game is set up on the board.
    void plateauDemande();
    // The menu's requests, which the programme answers.
    void repriseDemandee();
    void partiesInterrompuesDemandees();
    void derniereDemandee();
    void ouvertureDemandee();
    void demonstrationDemandee(); // the settings are written, as by Button1Click
    // A game chosen in "Mes parties…", by its id in the library, to be reviewed on the board.
    void partieARevoir(qint64 id);
    // The window was shown or activated, or a while went by as it shows: what it offers should
    // be looked at again, since another copy of the program may have freed a game.
    void departMontre();

  public:
    // Whether an interrupted game can be resumed: the menu's items and the corner's button follow.
    void montrerPartieGardee(bool gardee);
    // Whether a finished game is kept to be reviewed.
    void montrerDerniereTerminee(bool gardee);

    // How often departMontre comes while the window shows; tests shorten it.
    static inline std::chrono::milliseconds periode_verification{3000};

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    // "Mes parties…", "Progrès…" and "Exercices…", over this window.
    void montrerParties();
    void montrerProgres();
    void montrerExercices();

  private:
    tprogramme& programme_;
    tplacement placement_;
    QTimer verification_;
    QPointer<QWidget> exercices_; // "Exercices…" while it is open

    void trackChange(int position);
    void Button1Click();
    void Button2Click();
    void demonstrationClick();
    void suivreProgramme();
    void actualiser();
    void montrerPartiesInterrompues();
    void supprimerInterrompues(const std::vector<qint64>& ids);
};
