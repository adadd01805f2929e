// The person's answers as the windows ask for them: Qt's file dialogs and message boxes, over the
// window the question is about. Installed in the programme for as long as it lives.
#pragma once

#include "windows/programme/answers.h"

class QWidget;
class TForm1;
class TForm2;
class tprogramme;

class treponsesQt final : public treponses {
  public:
    treponsesQt(tprogramme& programme, TForm1& form1, TForm2& form2);
    ~treponsesQt() override;
    treponsesQt(const treponsesQt&) = delete;
    treponsesQt& operator=(const treponsesQt&) = delete;

    QString choisirFichier(bool enregistrer) override;
    QString choisirFichierPourPartieDu(const QDateTime& jouee) override;
    bool confirmerRemplacement(const QString& chemin) override;
    tchoixPerte garderOuAbandonner(const QString& question) override;
    bool confirmerSuppression(const QString& question) override;

  private:
    tprogramme& programme_;
    TForm1& form1_;
    TForm2& form2_;

    // A dialog open over the game, else the board window while it shows, else the start window.
    QWidget* parent() const;
};
