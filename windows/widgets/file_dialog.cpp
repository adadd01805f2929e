#include "windows/widgets/file_dialog.h"

#include "windows/files/game_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTreeView>

#include <algorithm>

namespace {

// The documents folder where there is one; the dialog would take a missing one for a name.
QString dossierDesParties() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

// Wide enough for a proposed name beside the size, the kind and the date.
void ajusterColonnes(QFileDialog& dialogue) {
    const QList<QTreeView*> vues = dialogue.findChildren<QTreeView*>();
    if (!vues.isEmpty())
        dialogue.resize(std::max(dialogue.width(), 900), std::max(dialogue.height(), 500));
    for (QTreeView* vue : vues) {
        QHeaderView& entete = *vue->header();
        if (entete.count() < 2)
            continue;
        entete.setStretchLastSection(false);
        entete.setSectionResizeMode(0, QHeaderView::Stretch);
        for (int colonne = 1; colonne < entete.count(); ++colonne)
            entete.setSectionResizeMode(colonne, QHeaderView::ResizeToContents);
    }
}

} // namespace

QString choisirFichierPartie(QWidget* parent, bool enregistrer) {
    return choisirFichierPartieDu(parent, enregistrer, QDateTime::currentDateTime());
}

QString choisirFichierPartieDu(QWidget* parent, bool enregistrer, const QDateTime& moment) {
    QFileDialog dialogue(parent, enregistrer ? "Enregistrer la partie" : "Ouvrir une partie",
                         dossierDesParties(), filtre_parties);
    dialogue.setAcceptMode(enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogue.setFileMode(enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (enregistrer) {
        // The dialog adds the extension to a bare name itself, so its own question about
        // replacing a file covers the name that is written.
        dialogue.setDefaultSuffix(QString::fromLatin1(extension_fichier.substr(1).data(),
                                                      qsizetype(extension_fichier.size() - 1)));
        dialogue.selectFile(
            nomDePartieProposee(moment.isValid() ? moment : QDateTime::currentDateTime()));
    }
    ajusterColonnes(dialogue);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return {};
    return dialogue.selectedFiles().constFirst();
}
