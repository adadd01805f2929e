// What the person answers when the program must ask: a file to open or to save under, whether to
// replace a file, what to do with a game only memory holds, whether to delete games. The windows
// answer with Qt's dialogs and message boxes (windows/program/answers_qt.h); tests answer in the
// person's place. Qt Core only: the questions are texts, the answers plain values.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

class treponses {
  public:
    virtual ~treponses() = default;

    // A game file to open, or a name to save under; empty when the person gives up.
    virtual QString choisirFichier(bool enregistrer) = 0;
    // A name to save a game played at that moment under, which the dialog proposes from that
    // moment: an old game keeps its own date. Empty when the person gives up.
    virtual QString choisirFichierPourPartieDu(const QDateTime& jouee) {
        (void)jouee;
        return choisirFichier(true);
    }
    // Whether to replace that file, which the save dialog did not ask about: the extension was
    // added after it.
    virtual bool confirmerRemplacement(const QString& chemin) = 0;
    // What to do with a game that only memory holds before it could be dropped.
    enum class tchoixPerte : uint8_t { enregistrer, abandonner, annuler };
    virtual tchoixPerte garderOuAbandonner(const QString& question) = 0;
    // Whether to delete the games the question describes.
    virtual bool confirmerSuppression(const QString& question) = 0;
};

// Until the windows give their own: every question is given up, so nothing is dropped, replaced
// or deleted on no one's word.
class treponsesAbsentes final : public treponses {
  public:
    QString choisirFichier(bool enregistrer) override;
    bool confirmerRemplacement(const QString& chemin) override;
    tchoixPerte garderOuAbandonner(const QString& question) override;
    bool confirmerSuppression(const QString& question) override;
};
