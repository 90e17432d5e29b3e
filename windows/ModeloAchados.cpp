/*
 * Presents a ResultadoConferencia as a three-level tree model: severity levels, the finding groups
 * within each level, and the findings within each group. indexar walks the groups and findings
 * once to build the index lists, and recarregar repeats it inside a model reset. After that,
 * index, parent, rowCount and data work only from those lists and from each index's internal id.
 * The model keeps a reference to the result, so the result must outlive it, and changes to the
 * result show only after recarregar.
 */
#include "windows/ModeloAchados.h"

#include "conferencia/AceitesConferencia.h"

#include <QFont>
#include <QHash>

#include <algorithm>

// A row's internal id says what its parent is: 0 for a level (no parent), 1 + level for a group,
// 1 + levels + group for a finding.
namespace {

const QColor CorImpeditivo(0xB0, 0x00, 0x00);
// The id of a level row, and also what an invalid parent index is treated as.
constexpr quintptr IdNivel = 0;

} // namespace

// The lists are built here once; the view may query the model right after construction.
ModeloAchados::ModeloAchados(const ResultadoConferencia &r, const QColor &corInformativo, bool podeAceitar,
                             QObject *parent)
    : QAbstractItemModel(parent), m_resultado(r), m_corInformativo(corInformativo), m_podeAceitar(podeAceitar)
{
    indexar();
}

void ModeloAchados::recarregar()
{
    beginResetModel();
    indexar();
    endResetModel();
}

void ModeloAchados::indexar()
{
    m_niveis.clear();
    m_grupos.clear();
    QHash<QString, int> grupoDoCodigo;
    // Impeditivo is always level 0 and Informativo level 1, since that is the order they are
    // appended.
    for (const NivelAchado nivel : {NivelAchado::Impeditivo, NivelAchado::Informativo}) {
        const bool impeditivo = nivel == NivelAchado::Impeditivo;
        // The level's title carries the result's own count for that level, not a sum over the
        // groups shown.
        Nivel n{QStringLiteral("%1 (%2)")
                    .arg(impeditivo ? QStringLiteral("Impeditivos") : QStringLiteral("Informativos"))
                    .arg(m_resultado.quantidade(nivel)),
                impeditivo ? CorImpeditivo : m_corInformativo,
                {}};
        // Every catalog group of the level gets a slot in m_grupos, even one without findings.
        // This keeps the group numbers, and so the ids, fixed for the level's order.
        for (const GrupoAchado &g : GruposAchados())
            if (g.nivel == nivel) {
                grupoDoCodigo.insert(QLatin1String(g.codigo), int(m_grupos.size()));
                m_grupos.append(
                    {int(m_niveis.size()), QLatin1String(g.codigo) + QStringLiteral(" - ") + g.titulo, {}});
            }
        m_niveis.append(n);
    }
    // A finding whose group code is not in the catalog keeps -1 in both lists. It appears in no
    // group, and indiceDoAchado returns an invalid index for it.
    m_grupoDoAchado.fill(-1, m_resultado.achados.size());
    m_linhaDoAchado.fill(-1, m_resultado.achados.size());
    for (int i = 0; i < m_resultado.achados.size(); ++i) {
        const int g = grupoDoCodigo.value(m_resultado.achados.at(i).grupo, -1);
        if (g < 0)
            continue;
        m_grupoDoAchado[i] = g;
        m_linhaDoAchado[i] = int(m_grupos[g].achados.size());
        m_grupos[g].achados.append(i);
    }
    // Only the groups with findings are shown, each titled with its count as the level counts (the
    // accepted ones apart).
    for (int g = 0; g < m_grupos.size(); ++g) {
        Grupo &grupo = m_grupos[g];
        if (grupo.achados.isEmpty())
            continue;
        // With 5 findings of which 2 are accepted, the title gains " (3, 2 aceitos)". With none
        // accepted, it gains " (5)".
        const auto aceitos = std::count_if(grupo.achados.cbegin(), grupo.achados.cend(),
                                           [this](int i) { return m_resultado.achados.at(i).aceito(); });
        grupo.titulo +=
            aceitos == 0
                ? QStringLiteral(" (%1)").arg(grupo.achados.size())
                : QStringLiteral(" (%1, %2 aceitos)").arg(grupo.achados.size() - aceitos).arg(aceitos);
        m_niveis[grupo.nivel].grupos.append(g);
    }
}

int ModeloAchados::achadoDe(const QModelIndex &indice) const
{
    // An invalid index is read as a level, so it also gives -1.
    const quintptr id = indice.isValid() ? indice.internalId() : IdNivel;
    if (id <= quintptr(m_niveis.size()))
        return -1;
    // The id has the form 1 + levels + group, so subtracting gives back the group. With two
    // levels, id 6 is group 3.
    return m_grupos.at(int(id) - 1 - int(m_niveis.size())).achados.value(indice.row(), -1);
}

bool ModeloAchados::eTitulo(const QModelIndex &indice) const
{
    return indice.isValid() && achadoDe(indice) < 0;
}

bool ModeloAchados::aceitavel(const QModelIndex &indice) const
{
    const int i = achadoDe(indice);
    if (i < 0 || !m_podeAceitar)
        return false;
    const Achado &a = m_resultado.achados.at(i);
    // A finding offers acceptance only if its group allows acceptance and it has not been accepted
    // yet.
    return GrupoAceitavel(a.grupo) && !a.aceito();
}

QModelIndex ModeloAchados::indiceDoAchado(int achado, int coluna) const
{
    const int g = m_grupoDoAchado.value(achado, -1);
    if (g < 0)
        return {};
    // Gives the row in the group and the group's id, the same pair that index() would create
    // through the tree.
    return createIndex(m_linhaDoAchado.at(achado), coluna, quintptr(1 + m_niveis.size() + g));
}

QModelIndex ModeloAchados::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex checks the row against rowCount of the parent. This means a finding, whose rowCount
    // is 0, never gets children here.
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, IdNivel);
    // A child of a level row is a group row, with id 1 + the level's row number.
    if (parent.internalId() == IdNivel)
        return createIndex(row, column, quintptr(1 + parent.row()));
    // A child of a group row is a finding. The parent's row is its position among the groups the
    // level shows, which is mapped back to the group number.
    const int g = m_niveis.at(int(parent.internalId()) - 1).grupos.at(parent.row());
    return createIndex(row, column, quintptr(1 + m_niveis.size() + g));
}

QModelIndex ModeloAchados::parent(const QModelIndex &child) const
{
    const quintptr id = child.isValid() ? child.internalId() : IdNivel;
    if (id == IdNivel)
        return {};
    // A group row's parent is its level, at row id - 1.
    if (id <= quintptr(m_niveis.size()))
        return createIndex(int(id) - 1, 0, IdNivel);
    const int g = int(id) - 1 - int(m_niveis.size());
    const int nivel = m_grupos.at(g).nivel;
    // A finding's parent row is the position of its group among the groups its level shows, not
    // the group's number.
    return createIndex(int(m_niveis.at(nivel).grupos.indexOf(g)), 0, quintptr(1 + nivel));
}

int ModeloAchados::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_niveis.size());
    // Only column 0 has children, as Qt tree views expect.
    if (parent.column() != 0)
        return 0;
    if (parent.internalId() == IdNivel)
        return int(m_niveis.at(parent.row()).grupos.size());
    if (parent.internalId() <= quintptr(m_niveis.size())) {
        const int g = m_niveis.at(int(parent.internalId()) - 1).grupos.at(parent.row());
        return int(m_grupos.at(g).achados.size());
    }
    return 0;
}

int ModeloAchados::columnCount(const QModelIndex &) const
{
    return NumColunas;
}

QVariant ModeloAchados::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titulos = {QStringLiteral("Achado / matrícula"),
                                        QStringLiteral("UG"),
                                        QStringLiteral("UO"),
                                        QStringLiteral("Nome"),
                                        QStringLiteral("Valor"),
                                        QStringLiteral("Motivo"),
                                        QStringLiteral("Aceite")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // An out-of-range section gives an empty text.
    return titulos.value(section);
}

QVariant ModeloAchados::data(const QModelIndex &indice, int role) const
{
    if (!indice.isValid())
        return {};
    const quintptr id = indice.internalId();
    if (id == IdNivel) {
        const Nivel &n = m_niveis.at(indice.row());
        return dadosDoTitulo(n.titulo, n.cor, indice.column(), role);
    }
    if (id <= quintptr(m_niveis.size())) {
        const Nivel &n = m_niveis.at(int(id) - 1);
        return dadosDoTitulo(m_grupos.at(n.grupos.at(indice.row())).titulo, n.cor, indice.column(), role);
    }
    // Only an acceptable finding's acceptance cell shows the button text; its other roles fall
    // through to the finding's data.
    if (indice.column() == ColAceite && aceitavel(indice)) {
        if (role == Qt::DisplayRole)
            return TextoAceitar;
        if (role == Qt::ToolTipRole)
            return QStringLiteral("Aceitar o achado com uma justificativa");
    }
    return dadosDoAchado(achadoDe(indice), indice.column(), role);
}

QVariant ModeloAchados::dadosDoTitulo(const QString &titulo, const QColor &cor, int coluna, int role) const
{
    // Title texts, colours and bold appear only in the first column. The view spans that column
    // across the row.
    if (coluna != ColAchado)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return titulo;
    case Qt::ForegroundRole:
        return cor;
    case Qt::FontRole: {
        QFont negrito;
        negrito.setBold(true);
        return negrito;
    }
    default:
        return {};
    }
}

QVariant ModeloAchados::dadosDoAchado(int achado, int coluna, int role) const
{
    const Achado &a = m_resultado.achados.at(achado);
    if (role == Qt::DisplayRole) {
        switch (coluna) {
        case ColAchado:
            return a.chave;
        case ColUg:
            return a.ug;
        case ColUo:
            return a.uo;
        case ColNome:
            return a.nome;
        case ColValor:
            return a.valor;
        case ColMotivo:
            return MotivoComAceite(a);
        case ColAceite:
            // When not accepted now, the cell shows the acceptance carried from an earlier
            // competence, which may be empty.
            return a.aceito() ? TextoAceito : a.aceiteAnterior;
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (coluna) {
        case ColValor:
            return a.valor;
        case ColMotivo:
            return MotivoComAceite(a);
        case ColAceite:
            // The tooltip shows the whole acceptance text, while the cell shows only "aceito".
            return a.aceito() ? a.aceite : a.aceiteAnterior;
        default:
            return {};
        }
    }
    return {};
}
