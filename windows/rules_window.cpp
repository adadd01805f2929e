/*
 * Writes the rules of the game as one HTML text, with worked examples and pictures painted at run
 * time, and shows it in a dialog. The dialog's constructor has rediger compose the sections
 * through tredaction, which gathers the HTML and at the same time registers the pictures in the
 * text browser's own document. The HTML refers to those pictures by name, so text and pictures
 * must end up in the same document. montrerRegles is the way in: it keeps to one rules window and
 * brings it back rather than building a second.
 */
#include "windows/rules_window.h"

#include "windows/board_drawing.h"
#include "windows/canvas.h"
#include "windows/fonts.h"
#include "windows/geometry.h"
#include "windows/rules_examples.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The pictures are about a quarter of the board window's drawing.
constexpr double echelle_image = 0.24;

QString nomJoueur(int joueur) {
    return joueur == haut ? "Haut" : "Bas";
}

// Pits are numbered 1 to 6 from the left in both rows, as a person counts them on screen.
QString nomsDeTrous(const std::vector<uint8_t>& colonnes) {
    // The columns come in counted from 0: {3} gives "trou 4" and {0, 2, 5} gives "trous 1, 3 et
    // 6".
    QStringList noms;
    for (const uint8_t c : colonnes)
        noms << QString::number(c + 1);
    if (noms.size() == 1)
        return "trou " + noms.front();
    // The last name is taken off because it follows "et" instead of a comma. takeLast needs an
    // element, so colonnes must hold at least one column.
    const QString dernier = noms.takeLast();
    return "trous " + noms.join(", ") + " et " + dernier;
}

// French keeps the singular for 0 as well as 1: "0 graine", "1 graine", "2 graines".
QString graines(int n) {
    return QString("%1 graine%2").arg(n).arg(n > 1 ? "s" : "");
}

// Paints a position in the board window's own coordinates and lets the painter's scale shrink it,
// so the sizes in the drawing code serve unchanged.
QImage imagePlateau(const ttab& tableau, int joueur_marque, int colonne_marquee) {
    const QSize plateau = barre(0).united(barre(1)).size();
    // toSize rounds to the nearest pixel, so the extra one keeps a fractional edge inside the
    // picture: a width of 630 would scale to 151.2, round to 151 and become 152.
    const QSize taille = (QSizeF(plateau) * echelle_image).toSize() + QSize(1, 1);
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill, whatever the drawing leaves uncovered
    // would show them.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.scale(echelle_image, echelle_image);
    tcanevas canevas(peintre);
    dessinerPlateau(canevas, {tableau, joueur_marque, colonne_marquee, {}});
    return image;
}

// Gathers the HTML piece by piece in call order. It keeps a reference to the document, which must
// outlive it and be the one that later shows html(), or the pictures' names would lead nowhere.
class tredaction {
  public:
    explicit tredaction(QTextDocument& document) : document_(document) {}

    // Both titre and paragraphe insert their text as HTML without escaping it. That is what lets
    // exemple write in italics, and why it escapes the explanation first.
    void titre(const QString& texte) { html_ += "<h3>" + texte + "</h3>"; }
    void paragraphe(const QString& texte) { html_ += "<p>" + texte + "</p>"; }

    // Goes through the whole collection and keeps its order; a subject without examples adds
    // nothing.
    void exemples(tsujet sujet) {
        for (const texemple& e : exemplesDesRegles())
            if (e.sujet == sujet)
                exemple(e);
    }

    QString html() const { return html_; }

  private:
    QTextDocument& document_;
    QString html_;
    // Number of the next picture. It never goes back, so two pictures of one document cannot share
    // a name.
    int images_ = 0;

    // The pictures live in the document, under names of their own.
    QString image(const QImage& image) {
        const QString nom = QString("plateau-%1").arg(images_++);
        // The resource's URL and the src attribute below must be the same text, since the document
        // finds the picture by that name.
        document_.addResource(QTextDocument::ImageResource, QUrl(nom), image);
        return QString("<img src=\"%1\">").arg(nom);
    }

    // Writes one example: a paragraph, then the boards before and after, side by side. An example
    // is either a single move, told in detail, or a series, coups, played tours times over.
    void exemple(const texemple& e) {
        const bool un_coup = e.coups.size() == 1 && e.tours == 1;
        // The pit played is marked in red on both pictures, as the board window marks the last
        // move.
        const int qui = un_coup ? e.joueur : 0;
        // A series has no single pit to point at, so it passes 0 and -1 in place of a player and a
        // column.
        const int colonne = un_coup ? e.coups.front() : -1;
        QString texte = "<i>Exemple.</i> ";
        if (e.montrer_permis)
            texte +=
                QString("Coups permis à %1 : %2. ").arg(nomJoueur(e.joueur), nomsDeTrous(e.permis));
        // The seeds are counted on the board before the move, as the pit played no longer holds
        // them afterwards. The column counts from 0, hence the + 1 for the reader.
        if (un_coup)
            texte += QString("%1 joue le trou %2 (%3). ")
                         .arg(nomJoueur(e.joueur))
                         .arg(e.coups.front() + 1)
                         .arg(graines(e.avant.tableau[rangee(e.joueur)][e.coups.front()]));
        // The explanation is plain text going into HTML, so characters such as & or < have to be
        // escaped.
        texte += QString(e.explication).toHtmlEscaped() + " " + resultat(e);
        paragraphe(texte);
        const QString avant = image(imagePlateau(e.avant.tableau, qui, colonne));
        const QString apres = image(imagePlateau(e.apres.tableau, qui, colonne));
        html_ += "<table cellspacing=\"6\"><tr><td valign=\"middle\">" + avant +
                 "</td><td valign=\"middle\">&#8594;</td><td valign=\"middle\">" + apres +
                 "</td></tr></table>";
    }

    // Says what the example led to: the gain of a single move, then, if the game ended there, why
    // it ended and the final count. A series that does not end the game gives an empty text.
    QString resultat(const texemple& e) const {
        // Two moves played 3 times over make 6 moves, told below as 6 moves and the same 2 boards
        // 3 times running.
        const int nb_coups = int(e.coups.size()) * e.tours;
        // joueur makes the odd moves, the other player the even ones.
        const int dernier = nb_coups % 2 == 1 ? e.joueur : adversaire(e.joueur);
        QString texte;
        if (nb_coups == 1) {
            // The score may already have been above zero before the move, so the gain is a
            // difference: from 5 to 8 is 3 seeds.
            const int gain = e.joueur == haut ? e.apres.score.score_haut - e.avant.score.score_haut
                                              : e.apres.score.score_bas - e.avant.score.score_bas;
            texte = gain > 0 ? QString("%1 gagne %2.").arg(nomJoueur(e.joueur), graines(gain))
                             : QString("Aucune graine n'est prise.");
        }
        if (!e.fin)
            return texte;
        // After a single move dernier is joueur, so the one to play with an empty row is the
        // opponent.
        if (nb_coups == 1)
            texte +=
                QString(" C'est à %1 de jouer, et il n'a plus de graines : la partie s'arrête.")
                    .arg(nomJoueur(adversaire(dernier)));
        else
            texte += QString("Après %1 coups, les mêmes %2 plateaux se sont suivis %3 fois de "
                             "suite : la partie s'arrête.")
                         .arg(nb_coups)
                         .arg(e.coups.size())
                         .arg(e.tours);
        // The final scores already include the seeds left on the board, so the middle number is
        // found by subtraction: 20 after the last move and 26 at the end read "20 + 6 = 26".
        const tscores& f = e.scores_finaux;
        // The announcement is filled in last, so a percent sign followed by a digit inside it
        // could not be taken for a place still to fill.
        texte += QString(" Décompte : Haut %1 + %2 = %3, Bas %4 + %5 = %6. Le jeu annonce « %7 ».")
                     .arg(e.apres.score.score_haut)
                     .arg(f.score_haut - e.apres.score.score_haut)
                     .arg(f.score_haut)
                     .arg(e.apres.score.score_bas)
                     .arg(f.score_bas - e.apres.score.score_bas)
                     .arg(f.score_bas)
                     .arg(e.annonce);
        return texte;
    }
};

// Returns the HTML without setting it, but has already added the pictures to document by then. The
// sections appear in the order of the calls.
QString rediger(QTextDocument& document) {
    tredaction r(document);
    r.titre("Le plateau");
    r.paragraphe(
        "Le plateau a deux rangées de six trous. Haut joue avec la rangée du haut, Bas avec la "
        "rangée du bas. Au début, chaque trou contient 4 graines : 48 en tout. Ici, les trous "
        "sont numérotés de 1 à 6 de gauche à droite, dans les deux rangées.");
    r.paragraphe("À deux, Bas joue le premier coup. Contre l'ordinateur, vous jouez Bas et "
                 "l'ordinateur joue Haut ; la case « Commencer » décide qui joue le premier "
                 "coup. Les graines qu'un joueur prend comptent pour lui ; le but est d'en avoir "
                 "plus que l'adversaire à la fin.");

    r.titre("Jouer un coup : les semailles");
    r.paragraphe(
        "À son tour, un joueur choisit un trou non vide de sa rangée, en prend toutes les "
        "graines et les sème une par une dans les trous suivants, en tournant dans le sens "
        "inverse des aiguilles d'une montre : Bas sème vers la droite dans sa rangée, puis de "
        "droite à gauche dans celle de Haut ; Haut sème vers la gauche dans sa rangée, puis de "
        "gauche à droite dans celle de Bas. Dans les images, le nombre rouge marque le trou "
        "joué.");
    // Twelve pits leave eleven others to sow, so the twelfth seed is the first that would fall
    // back into the starting pit.
    r.paragraphe("Avec 12 graines ou plus, la semaille fait le tour du plateau et saute le trou "
                 "d'où elles viennent : ce trou reste vide.");
    r.exemples(tsujet::semailles);

    r.titre("Les prises");
    r.paragraphe(
        "Si la dernière graine tombe dans la rangée de l'adversaire et que ce trou contient "
        "alors 2 ou 3 graines, le joueur les prend. Il regarde ensuite le trou semé juste avant, "
        "dans la rangée de l'adversaire : s'il contient 2 ou 3 graines, il les prend aussi, puis "
        "le trou d'avant, et ainsi de suite. Il s'arrête au premier trou qui contient un autre "
        "nombre de graines, et ne sort jamais de la rangée de l'adversaire. Une semaille qui "
        "finit dans sa propre rangée ne prend rien.");
    r.paragraphe(
        "On regarde les trous d'avant même quand le dernier trou n'est pas pris. Mais quand la "
        "dernière graine tombe dans le dernier trou de la rangée de l'adversaire "
        "sur le chemin de la semaille (le trou 6 de Bas quand Haut sème, le trou 1 de Haut quand "
        "Bas sème), seul ce trou peut être pris.");
    r.exemples(tsujet::prises);

    r.titre("Ne pas prendre toutes les graines de l'adversaire");
    r.paragraphe(
        "Un coup qui prendrait toutes les graines de l'adversaire n'est permis que si le joueur "
        "ne peut rien jouer d'autre. Joué, il ne prend rien à l'adversaire : sa rangée retrouve "
        "les graines qu'elle avait avant le coup, et le joueur gagne seulement les graines qu'il "
        "vient d'y semer.");
    r.exemples(tsujet::rangee_rendue);

    r.titre("Quand l'adversaire n'a plus de graines");
    r.paragraphe(
        "Si la rangée de l'adversaire est vide, le joueur doit lui donner des graines : seuls "
        "les coups qui sèment au moins une graine dans la rangée de l'adversaire sont permis. Si "
        "aucun coup ne le peut, tous les trous non vides sont permis.");
    r.exemples(tsujet::adversaire_sans_graines);

    r.titre("La fin de la partie");
    r.paragraphe("La partie s'arrête quand le joueur dont c'est le tour n'a plus aucune graine "
                 "dans sa rangée.");
    r.exemples(tsujet::fin_rangee_vide);
    r.paragraphe(
        "Elle s'arrête aussi quand les mêmes coups se reproduisent : quand la même suite de "
        "plateaux (de 2 à 12 plateaux, un après chaque coup) vient de se produire trois fois de "
        "suite.");
    r.exemples(tsujet::fin_repetition);

    // No example is needed here: resultat spells out the count after the examples that end a game.
    r.titre("Le décompte");
    r.paragraphe(
        "À la fin, chaque joueur ajoute à ses prises les graines qui restent dans sa propre "
        "rangée. Celui qui a le plus de graines a gagné ; s'ils en ont autant, c'est l'égalité.");
    return r.html();
}

} // namespace

tfenetreRegles::tfenetreRegles(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Règles du jeu");
    setFont(policeTahoma(13));
    resize(760, 620);

    texte = new QTextBrowser(this);
    // A click on a link must not make the browser leave the rules for another page.
    texte->setOpenLinks(false);
    // The argument is evaluated before setHtml runs, so the pictures are registered by the time
    // the HTML that names them is read.
    texte->setHtml(rediger(*texte->document()));

    auto* boutons = new QDialogButtonBox(this);
    // The reject role makes the button close the dialog through rejected, the same way out as the
    // Escape key.
    QPushButton* fermer = boutons->addButton("Fermer", QDialogButtonBox::RejectRole);
    fermer->setIcon({});
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* mise_en_page = new QVBoxLayout(this);
    mise_en_page->addWidget(texte);
    mise_en_page->addWidget(boutons);
}

// Shows the rules without blocking the caller. Closing the dialog merely hides it, so a later call
// finds it among the top-level widgets, with its text already composed.
void montrerRegles(QWidget* parent) {
    tfenetreRegles* fenetre = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<tfenetreRegles*>(w))
            fenetre = f;
    // When the window changes parent, its flags are passed again, because setParent without them
    // would turn the dialog into a plain child inside the parent. The change also hides it, which
    // the show below undoes.
    if (!fenetre)
        fenetre = new tfenetreRegles(parent);
    else if (!fenetre->isVisible() && fenetre->parentWidget() != parent)
        // Closed, it goes with the window it is opened over now, and stays above that one.
        fenetre->setParent(parent, fenetre->windowFlags());
    // Clears the minimized bit alone, so a maximized window comes back maximized.
    fenetre->setWindowState(fenetre->windowState() & ~Qt::WindowMinimized);
    fenetre->show();
    // show does nothing for a window already visible, perhaps behind others; raising and
    // activating bring it to the front.
    fenetre->raise();
    fenetre->activateWindow();
}
