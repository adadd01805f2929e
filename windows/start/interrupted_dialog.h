// "Parties interrompues": the unfinished games this copy may resume, newest first, each named by
// the date and time of its first move, its mode (and depth against the computer), the moves played
// and the score. "Reprendre" passes the game chosen on; "Supprimer" asks once for every game
// selected, then passes them on. The dialog changes nothing itself.
#pragma once

#include "windows/files/interrupted_games.h"

#include <QDialog>
#include <QStringList>

#include <functional>

#include <vector>

class QListWidget;
class QPushButton;

class tdialogueInterrompues : public QDialog {
    Q_OBJECT

  public:
    explicit tdialogueInterrompues(QWidget* parent);

    QListWidget* liste;
    QPushButton* reprendre;
    QPushButton* supprimer;

    void afficher(const std::vector<tpartieInterrompue>& parties);
    // One line of the list, as a person reads it.
    static QString decrire(const tpartieInterrompue& p);

    // Asks whether to delete the games, described one a line: the person's answer, through the
    // programme's seam.
    std::function<bool(const QString& question)> confirmerSuppression;

  signals:
    void repriseChoisie(qint64 id);
    void suppressionChoisie(const std::vector<qint64>& ids);

  private:
    void ajusterLaLargeur();
    std::vector<qint64> ids_;

    // 0 when none is.
    qint64 choisi() const;
    std::vector<qint64> choisis() const;
};
