/*
 * Turns the result of a search into the text of a band of labels: a title, one cell per pit and
 * the best line. The constructor lays the labels out once; after that, afficher and attendre only
 * rewrite their texts, and each sets the title, all the cells, the line and the spoken
 * description, so nothing from the previous display remains. afficher hands over to attendre when
 * no move can be played. What is drawn is also put in words for assistive technology, pit by pit
 * and as one summary on the band.
 */
#include "windows/board/analysis_band.h"
#include "windows/widgets/label.h"

#include "computer/hint.h"
#include "windows/widgets/fonts.h"

#include <QLabel>

#include <algorithm>

namespace {

constexpr int hauteur_bande = 140;

// A line that ends the game within the horizon says so, with the final margin that its value is.
QString texteDeLigne(const tanalyseAffichee& a) {
    // Each move is written as the player's name and a pit number counted from 1, so column 0 reads
    // as pit 1.
    QStringList coups;
    for (const tcoup_de_ligne& c : ligneDuJeu(a.valeurs.ligne, a.joueur))
        coups << QString("%1 %2").arg(nomJoueur(c.joueur)).arg(c.colonne + 1);
    // With no move there is no heading either: the empty text leaves the label blank, and afficher
    // then leaves the line out of the spoken summary.
    if (coups.isEmpty())
        return "";
    QString texte = "Ligne\u00a0: " + coups.join(", ");
    if (a.valeurs.finDeLigne)
        texte += "\u00a0; fin de partie\u00a0: " + texteDeValeur(*a.valeurs.finDeLigne);
    return texte;
}

} // namespace

// Writes a value with its sign: 3 gives "+3", 0 stays "0", and -3 is negated first so that its
// digits follow the typographic minus (U+2212) instead of a hyphen.
QString texteDeValeur(int32_t valeur) {
    if (valeur < 0)
        return QString("\u2212%1").arg(-valeur);
    return valeur > 0 ? QString("+%1").arg(valeur) : QString::number(valeur);
}

// Rich text, which a tooltip wraps at a readable width.
QString explicationDesValeurs() {
    return "<p>Chaque valeur est l'avance en graines du joueur qui doit jouer, au bout de la "
           "suite de coups examinée, jusqu'à la profondeur de la partie, si les deux joueurs "
           "jouent au mieux. Les graines encore sur le plateau ne sont pas comptées\u00a0: un "
           "joueur en retard ici peut encore gagner.</p>"
           "<p>Si la partie s'arrête dans la suite, parce que le joueur dont c'est le tour n'a "
           "plus de graines, chacun ajoute à ses prises les graines de sa rangée et la valeur "
           "est l'écart final\u00a0; la ligne le dit alors («\u00a0fin de partie\u00a0»). La "
           "recherche ne tient pas compte des répétitions de coups.</p>"
           "<p>«\u00a0vide\u00a0»\u00a0: le trou n'a pas de graine. «\u00a0interdit\u00a0»\u00a0: "
           "les règles excluent ce coup.</p>";
}

tbandeAnalyse::tbandeAnalyse(QWidget* parent) : QWidget(parent) {
    setFixedSize(1321, hauteur_bande);
    setAccessibleName("Analyse");
    setToolTip(explicationDesValeurs());
    titre = nouvelleEtiquette(this);
    titre->setGeometry(48, 4, 1241, 20);
    titre->setFont(policeTahoma(13));
    // Each pit's value sits below the pit's own column of the board.
    for (int colonne = 0; colonne < nb_colonnes; ++colonne) {
        QLabel* trou = new QLabel(this);
        // The program's own rich text: the value, escaped, in bold for the best.
        trou->setTextFormat(Qt::RichText);
        // Cells are 160 wide at a step of 200, leaving gaps of 40: the first spans 88 to 248, the
        // sixth 1088 to 1248, inside the band's 1321.
        trou->setGeometry(88 + 200 * colonne, 28, 160, 72);
        trou->setWordWrap(true);
        trou->setAlignment(Qt::AlignCenter);
        trou->setFont(policeTahoma(16));
        trou->setFrameShape(QFrame::StyledPanel);
        trou->setAccessibleName(QString("Trou %1").arg(colonne + 1));
        trous[size_t(colonne)] = trou;
    }
    ligne = nouvelleEtiquette(this);
    ligne->setGeometry(48, 108, 1241, 24);
    ligne->setFont(policeTahoma(13));
    ligne->setAccessibleName("Ligne");
}

void tbandeAnalyse::afficher(const tanalyseAffichee& a) {
    const tvaleurs_racine& v = a.valeurs;
    // No move for the player to move: the game ends there (a finished game reviewed to its last
    // position), and six "vide" under a depth would read as an analysis.
    if (std::none_of(v.jouable.begin(), v.jouable.end(), [](bool j) { return j; }))
        return attendre(QString("La partie est terminée à cette position\u00a0: %1 n'a plus de "
                                "coup à jouer.")
                            .arg(nomJoueur(a.joueur)));
    // This part serves twice, in the title and as the first sentence of the spoken summary, so the
    // mention of a search still running added below reaches both.
    QString etat = QString("Analyse pour %1, profondeur %2 sur %3")
                       .arg(nomJoueur(a.joueur))
                       .arg(v.profondeur)
                       .arg(a.prof_demandee);
    if (!v.complete)
        etat += " (recherche en cours)";
    titre->setText(etat + QString("\u00a0: avance de %1 en graines au bout de la ligne, sans "
                                  "les graines restées sur le plateau tant que la partie "
                                  "continue.")
                              .arg(nomJoueur(a.joueur)));
    QStringList resume{etat + "."};
    for (int colonne = 0; colonne < nb_colonnes; ++colonne) {
        // For bas the analysed board was turned half a turn.
        const size_t c = size_t(colonneDuJoueur(colonne, a.joueur));
        // The reason shown when the pit has no playable move. The board is kept as the game shows
        // it, so it is read with the screen's column, while the search's arrays are read with c;
        // swapping the two indices would describe another pit.
        QString texte =
            a.plateau[size_t(rangee(a.joueur))][size_t(colonne)] == 0 ? "vide" : "interdit";
        bool meilleur = false;
        // A value is read only for a playable move. Equal values all match the maximum, so several
        // pits can be marked as best at once.
        if (v.jouable[c]) {
            texte = texteDeValeur(v.valeurs[c]);
            meilleur = v.valeurs[c] == v.analyse.max;
        }
        QLabel* trou = trous[size_t(colonne)];
        trou->setText(meilleur ? QString("<b>%1</b><br>meilleur").arg(texte.toHtmlEscaped())
                               : texte.toHtmlEscaped());
        // The spoken text takes the plain words, without the escaping and tags of the label, for
        // example "Trou 3 : +4, meilleur".
        const QString dit = QString("Trou %1\u00a0: %2%3")
                                .arg(colonne + 1)
                                .arg(texte)
                                .arg(meilleur ? ", meilleur" : "");
        trou->setAccessibleDescription(dit);
        resume << dit + ".";
    }
    ligne->setText(texteDeLigne(a));
    // Tested on the label just filled, so that an empty line doesn't add a lone full stop to the
    // summary.
    if (!ligne->text().isEmpty())
        resume << ligne->text() + ".";
    setAccessibleDescription(resume.join(' '));
}

void tbandeAnalyse::attendre(const QString& raison) {
    // The reason replaces both the title and the spoken summary, and the cells lose their
    // descriptions along with their texts, so a screen reader can't read out values that are no
    // longer shown.
    titre->setText(raison);
    for (QLabel* trou : trous) {
        trou->clear();
        trou->setAccessibleDescription("");
    }
    ligne->clear();
    setAccessibleDescription(raison);
}
