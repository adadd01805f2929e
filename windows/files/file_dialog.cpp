/*
 * Asks for the path of a game to open or save and returns it as chosen, or an empty string when
 * the dialog is cancelled. The one flag decides the title, the modes and whether a dated name is
 * proposed.
 */
#include "windows/files/file_dialog.h"

#include "windows/files/game_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTreeView>

namespace {

// The documents folder where there is one; the dialog would take a missing one for a name.
QString dossierDesParties() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

void ajusterColonnes(QFileDialog& dialogue) {
    for (QTreeView* vue : dialogue.findChildren<QTreeView*>()) {
        QHeaderView& entete = *vue->header();
        // A header with fewer than two columns has no widths to share out, so it keeps its own.
        if (entete.count() < 2)
            continue;
        // A stretching last section would compete with column 0 for the spare width.
        entete.setStretchLastSection(false);
        entete.setSectionResizeMode(0, QHeaderView::Stretch);
        for (int colonne = 1; colonne < entete.count(); ++colonne)
            entete.setSectionResizeMode(colonne, QHeaderView::ResizeToContents);
    }
}

} // namespace

QString choisirFichierPartie(QWidget* parent, bool enregistrer) {
    QFileDialog dialogue(parent, enregistrer ? "Enregistrer la partie" : "Ouvrir une partie",
                         dossierDesParties(), filtre_parties);
    dialogue.setAcceptMode(enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet; opening must not.
    dialogue.setFileMode(enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (enregistrer)
        dialogue.selectFile(nomDePartieProposee(QDateTime::currentDateTime()));
    ajusterColonnes(dialogue);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return {};
    return dialogue.selectedFiles().constFirst();
}
