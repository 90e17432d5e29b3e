#include "conferencia/CompetenciaDasTabelas.h"

#include "common/uUtil.h"
#include "db/ComoOBanco.h"
#include "db/Datas.h"
#include "db/RowSet.h"
#include "dominio/Pagamentos.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace {

// Thrown inside when the rows hold something whose grouping or order only the engine knows.
struct SemCerteza {};

bool IgualAoLiteral(const QString &codigo, QLatin1StringView literal)
{
    const IgualdadeAoLiteral igualdade = CompararComLiteral(codigo, literal);
    if (igualdade == IgualdadeAoLiteral::Incerta)
        throw SemCerteza();
    return igualdade == IgualdadeAoLiteral::Igual;
}

// The codes of the reading under way (CompetenciaDasTabelas).
CodigosDaLeitura *g_codigos = nullptr;

// The cells of a table, by the column's place: a walk looks each of its columns up once, before its
// first row (an export's 043 has hundreds of thousands of rows). The key columns of a staff member and
// of a payment are looked up with the table (-1 in a table without them).
class Colunas {
public:
    explicit Colunas(const RowSet &tabela)
        : m_tabela(tabela), cnpj(talvez("CNPJ")), ug(talvez("UG")), uo(talvez("UO")),
          matricula(talvez("MATRICULA")), tipoPagamento(talvez("TIPOPAGTO")), diaPagamento(talvez("DTPAGTO"))
    {
    }
    int coluna(const char *nome) const { return m_tabela.indiceCampoObrigatorio(QLatin1String(nome)); }
    int coluna(const QString &nome) const { return m_tabela.indiceCampoObrigatorio(nome); }
    QVariant valor(int linha, int coluna) const { return m_tabela.valorEm(linha, coluna); }
    QString texto(int linha, int coluna) const { return m_tabela.textoEm(linha, coluna); }
    // A key the engine joins and orders as the program does, else SemCerteza (NULL joins nothing there).
    QString codigo(int linha, int coluna) const
    {
        if (valor(linha, coluna).isNull())
            throw SemCerteza();
        return codigoOuVazio(linha, coluna);
    }
    // A code compared with a literal: NULL equals none.
    QString codigoOuVazio(int linha, int coluna) const
    {
        const QString t = texto(linha, coluna);
        if (g_codigos ? !g_codigos->anotar(t) : !SoDigitosEMaiusculas(t))
            throw SemCerteza();
        return t;
    }
    Dinheiro dinheiro(int linha, int coluna) const { return Dinheiro::deVariant(valor(linha, coluna)); }
    QDate dia(int linha, int coluna) const
    {
        const QVariant v = valor(linha, coluna);
        return v.isNull() ? QDate() : DiasParaData(VariantParaDias(v));
    }

private:
    int talvez(const char *nome) const { return m_tabela.indiceCampo(QLatin1String(nome)); }
    const RowSet &m_tabela;

public:
    const int cnpj, ug, uo, matricula;
    const int tipoPagamento, diaPagamento; // -1 in a table without payments
};

QList<int> ColunasDaChaveDoServidor(const Colunas &c)
{
    return {c.cnpj, c.ug, c.uo, c.matricula};
}

QList<int> ColunasDaChaveDoPagamento(const Colunas &c)
{
    return ColunasDaChaveDoServidor(c) << c.tipoPagamento << c.diaPagamento;
}

QString Chave(const Colunas &c, int linha)
{
    return ChaveServidor(c.codigo(linha, c.cnpj), c.codigo(linha, c.ug), c.codigo(linha, c.uo),
                         c.codigo(linha, c.matricula));
}

// The key of each row of a table walked in order. A generation writes the rows of one staff member and
// of one payment one after the other: a row whose key cells hold the same values as the row before it
// has that row's key, which is then not built (nor its codes checked) again. Texts repeated down a
// column are one kept cell; a date is kept in each row, so its value is compared.
class ChavesDasLinhas {
public:
    using Montar = QString (*)(const Colunas &, int);
    ChavesDasLinhas(const RowSet &tabela, const Colunas &colunas, const QList<int> &indices, Montar montar)
        : m_tabela(tabela), m_colunas(colunas), m_montar(montar), m_indices(indices)
    {
    }
    const QString &da(int linha)
    {
        if (m_anterior < 0 || !mesmasCelulas(m_anterior, linha))
            m_chave = m_montar(m_colunas, linha);
        m_anterior = linha;
        return m_chave;
    }

private:
    bool mesmasCelulas(int a, int b) const
    {
        return std::all_of(m_indices.cbegin(), m_indices.cend(), [&](int c) {
            return m_tabela.mesmaCelula(a, b, c) ||
                   MesmoValor(m_tabela.valorEm(a, c), m_tabela.valorEm(b, c));
        });
    }
    const RowSet &m_tabela;
    const Colunas &m_colunas;
    Montar m_montar;
    QList<int> m_indices;
    int m_anterior = -1;
    QString m_chave;
};

// Sorts by the values as the engine orders them; rows that tie on all of them must not be told apart.
// Each row's values are taken once, not at every comparison.
template <typename T>
void OrdenarComoOBanco(QList<T> &linhas, const std::function<QVariantList(const T &)> &ordem)
{
    std::vector<QVariantList> valores;
    valores.reserve(size_t(linhas.size()));
    for (const T &linha : std::as_const(linhas))
        valores.push_back(ordem(linha));
    std::vector<qsizetype> posicoes(valores.size());
    std::iota(posicoes.begin(), posicoes.end(), 0);
    std::stable_sort(posicoes.begin(), posicoes.end(), [&](qsizetype a, qsizetype b) {
        const QVariantList &va = valores[size_t(a)], &vb = valores[size_t(b)];
        for (int i = 0; i < va.size(); ++i) {
            const OrdemDoBanco o = CompararComoOBanco(va[i], vb[i]);
            if (!o.certa)
                throw SemCerteza();
            if (o.comparacao != 0)
                return o.comparacao < 0;
        }
        return false;
    });
    for (size_t i = 1; i < posicoes.size(); ++i)
        if (valores[size_t(posicoes[i - 1])] == valores[size_t(posicoes[i])])
            throw SemCerteza();
    QList<T> ordenadas;
    ordenadas.reserve(linhas.size());
    for (qsizetype p : posicoes)
        ordenadas.append(std::move(linhas[p]));
    linhas = std::move(ordenadas);
}

bool menorComoOBanco(const QString &a, const QString &b)
{
    const OrdemDoBanco o = CompararComoOBanco(a, b);
    if (!o.certa)
        throw SemCerteza();
    return o.comparacao < 0;
}

struct SomaDoServidor {
    Dinheiro bruto;
    Dinheiro brutoMensal;
    Dinheiro descontos;
    QString codcargo;
    bool temCargo = false;
};

QHash<QString, SomaDoServidor> SomasDosPagamentos(const RowSet &t041)
{
    const Colunas p(t041);
    QList<int> proventos;
    for (const QString &coluna : ColunasDosProventos())
        proventos << p.coluna(coluna);
    const int descontos = p.coluna("TOTDESC");
    const int codcargo = p.coluna("CODCARGO");
    ChavesDasLinhas chaves(t041, p, ColunasDaChaveDoServidor(p), Chave);
    QHash<QString, SomaDoServidor> somas;
    for (int l = 0; l < t041.quantidadeLinhas(); ++l) {
        SomaDoServidor &s = somas[chaves.da(l)];
        Dinheiro bruto;
        for (int coluna : proventos)
            bruto += p.dinheiro(l, coluna);
        s.bruto += bruto;
        if (p.valor(l, p.tipoPagamento).toInt() == CodigoDoTipo(TipoPagamento::Mensal))
            s.brutoMensal += bruto;
        s.descontos += p.dinheiro(l, descontos);
        if (!p.valor(l, codcargo).isNull()) {
            const QString cargo = p.codigoOuVazio(l, codcargo);
            if (!s.temCargo || menorComoOBanco(cargo, s.codcargo))
                s.codcargo = cargo;
            s.temCargo = true;
        }
    }
    return somas;
}

QList<ServidorEnviado> Servidores(const TabelasEnviadas &t)
{
    const QHash<QString, SomaDoServidor> somas = SomasDosPagamentos(t.t041);
    const Colunas s(t.t040);
    const int nome = s.coluna("NOME"), admissao = s.coluna("DTADMISSAO"), demissao = s.coluna("DTDEMISSAO"),
              cpf = s.coluna("CPF"), pispasep = s.coluna("PISPASEP"), nascimento = s.coluna("DTNASC");
    QList<ServidorEnviado> servidores;
    for (int l = 0; l < t.t040.quantidadeLinhas(); ++l) {
        ServidorEnviado e;
        e.cnpj = s.texto(l, s.cnpj);
        e.ug = s.texto(l, s.ug);
        e.uo = s.texto(l, s.uo);
        e.matricula = s.texto(l, s.matricula);
        e.nome = s.texto(l, nome);
        e.admissao = s.dia(l, admissao);
        e.demissao = s.dia(l, demissao);
        e.cpf = s.texto(l, cpf);
        e.pispasep = s.texto(l, pispasep);
        e.nascimento = s.dia(l, nascimento);
        const SomaDoServidor soma = somas.value(Chave(s, l));
        e.bruto = soma.bruto;
        e.brutoMensal = soma.brutoMensal;
        e.descontos = soma.descontos;
        e.codcargo = soma.codcargo;
        servidores.append(e);
    }
    OrdenarComoOBanco<ServidorEnviado>(servidores, [](const ServidorEnviado &e) {
        return QVariantList{e.ug, e.uo, e.matricula};
    });
    return servidores;
}

// A payment's key: the staff member's, its type and its date.
QString ChavePagamento(const Colunas &c, int l)
{
    const QVariant dia = c.valor(l, c.diaPagamento);
    return Chave(c, l) + QLatin1Char('|') + c.texto(l, c.tipoPagamento) + QLatin1Char('|') +
           (dia.isNull() ? QStringLiteral("-") : QString::number(VariantParaDias(dia), 'f', 6));
}

// The items of each payment added up as the payment builder adds them.
QHash<QString, TotaisPagamento> SomasDosItens(const RowSet &t043)
{
    const Colunas i(t043);
    const int tipoGrat = i.coluna("TIPOGRAT"), desconto = i.coluna("DESCONTO"),
              codevento = i.coluna("CODEVENTO"), valorItem = i.coluna("VALOR");
    ChavesDasLinhas chaves(t043, i, ColunasDaChaveDoPagamento(i), ChavePagamento);
    QHash<QString, TotaisPagamento> itens;
    QHash<QString, std::pair<Dinheiro, Dinheiro>> previdencia; // K8 and W1 of each payment
    for (int l = 0; l < t043.quantidadeLinhas(); ++l) {
        const QString &chave = chaves.da(l);
        TotaisPagamento &soma = itens[chave];
        const Dinheiro valor = i.dinheiro(l, valorItem);
        const QVariant tipo = i.valor(l, tipoGrat);
        if (!tipo.isNull()) {
            using namespace RegraDosTotais;
            const int t = tipo.toInt();
            if (t == TipoGratRemuneracaoBase)
                soma.remuneracaoBase += valor;
            else if (t == TipoGratGratificacoes)
                soma.gratificacoes += valor;
            else if (t == TipoGratOutrasRemuneracoes)
                soma.outrasRemuneracoes += valor;
        }
        if (IgualAoLiteral(i.codigoOuVazio(l, desconto), RegraDosTotais::MarcaDeDesconto))
            soma.descontos += valor;
        const QString evento = i.codigoOuVazio(l, codevento);
        if (IgualAoLiteral(evento, RegraDosTotais::EventoPrevidencia))
            previdencia[chave].first += valor;
        else if (IgualAoLiteral(evento, RegraDosTotais::EventoPrevidenciaSemK8))
            previdencia[chave].second += valor;
        else if (IgualAoLiteral(evento, RegraDosTotais::EventoIrrf))
            soma.irrf += valor;
    }
    for (auto it = itens.begin(); it != itens.end(); ++it) {
        const auto [k8, w1] = previdencia.value(it.key());
        it->contribuicao = k8 != Dinheiro() ? k8 : w1;
    }
    return itens;
}

struct Divergente {
    PagamentoDivergente pagamento;
    QVariantList ordem;
};

QList<PagamentoDivergente> Divergentes(const TabelasEnviadas &t)
{
    const QHash<QString, TotaisPagamento> itens = SomasDosItens(t.t043);
    const Colunas p(t.t041);
    std::vector<std::pair<int, Dinheiro TotaisPagamento::*>> totais;
    for (const ColunaTotal &c : ColunasTotais())
        totais.emplace_back(p.coluna(c.coluna), c.campo);
    QList<Divergente> divergentes;
    for (int l = 0; l < t.t041.quantidadeLinhas(); ++l) {
        PagamentoDivergente d;
        for (const auto &[coluna, campo] : totais)
            d.enviado.*campo = p.dinheiro(l, coluna);
        d.itens = itens.value(ChavePagamento(p, l));
        if (d.enviado == d.itens)
            continue;
        d.ug = p.texto(l, p.ug);
        d.uo = p.texto(l, p.uo);
        d.matricula = p.texto(l, p.matricula);
        d.chaveServidor = Chave(p, l);
        const QVariant tipo = p.valor(l, p.tipoPagamento);
        const QVariant dia = p.valor(l, p.diaPagamento);
        d.descricao = DescricaoDoPagamento(tipo.toInt(), p.dia(l, p.diaPagamento));
        divergentes.append({d, {d.ug, d.uo, d.matricula, tipo, dia}});
    }
    OrdenarComoOBanco<Divergente>(divergentes, [](const Divergente &d) { return d.ordem; });
    QList<PagamentoDivergente> lista;
    for (const Divergente &d : divergentes)
        lista << d.pagamento;
    return lista;
}

QList<LinhaOrfa> SemServidor(const TabelasEnviadas &t)
{
    QSet<QString> comServidor;
    const Colunas s(t.t040);
    for (int l = 0; l < t.t040.quantidadeLinhas(); ++l)
        comServidor.insert(Chave(s, l));
    QList<LinhaOrfa> orfas;
    QSet<QString> vistas; // the statement's UNION keeps one row of each table, CNPJ and staff member
    const QList<std::pair<int, const RowSet *>> tabelas = {{41, &t.t041}, {42, &t.t042}, {43, &t.t043}};
    for (const auto &[registro, tabela] : tabelas) {
        const Colunas c(*tabela);
        ChavesDasLinhas chaves(*tabela, c, ColunasDaChaveDoServidor(c), Chave);
        for (int l = 0; l < tabela->quantidadeLinhas(); ++l) {
            const QString &chave = chaves.da(l);
            if (comServidor.contains(chave) || vistas.contains(QString::number(registro) + chave))
                continue;
            vistas.insert(QString::number(registro) + chave);
            orfas.append({QStringLiteral("ECONTAS_0%1").arg(registro), c.texto(l, c.ug), c.texto(l, c.uo),
                          c.texto(l, c.matricula)});
        }
    }
    // The statement orders by the record's number (41, 42, 43) last.
    OrdenarComoOBanco<LinhaOrfa>(orfas, [](const LinhaOrfa &o) {
        return QVariantList{o.ug, o.uo, o.matricula, o.tabela.right(2).toInt()};
    });
    return orfas;
}

// Inserts a description; two rows of one key with different texts leave the engine's row order to decide.
void Inserir(QHash<QString, QString> &descricoes, const QString &chave, const QString &texto)
{
    const auto achada = descricoes.constFind(chave);
    if (achada != descricoes.constEnd() && *achada != texto)
        throw SemCerteza();
    descricoes.insert(chave, texto);
}

void UnidadesECargos(CompetenciaEnviada &c, const TabelasEnviadas &t)
{
    const Colunas g(t.t010);
    const int descricaoGestora = g.coluna("DESCRICAO");
    for (int l = 0; l < t.t010.quantidadeLinhas(); ++l) {
        const QString ug = g.texto(l, g.ug);
        Inserir(c.unidadesGestoras, ug, g.texto(l, descricaoGestora));
        Inserir(c.cnpjDasUnidadesGestoras, ug, g.texto(l, g.cnpj));
    }
    const Colunas o(t.t020);
    const int descricaoOrcamentaria = o.coluna("DESCRICAO");
    for (int l = 0; l < t.t020.quantidadeLinhas(); ++l)
        Inserir(c.unidadesOrcamentarias, o.texto(l, o.ug) + QLatin1Char('|') + o.texto(l, o.uo),
                o.texto(l, descricaoOrcamentaria));
    const Colunas k(t.t030);
    const int codigoCargo = k.coluna("CODIGO"), descricaoCargo = k.coluna("DESCRICAO");
    for (int l = 0; l < t.t030.quantidadeLinhas(); ++l)
        Inserir(c.cargos,
                k.texto(l, k.ug) + QLatin1Char('|') + k.texto(l, k.uo) + QLatin1Char('|') +
                    k.texto(l, codigoCargo),
                k.texto(l, descricaoCargo));
}

} // namespace

std::optional<CompetenciaEnviada> CompetenciaDasTabelas(const QString &competencia, const TabelasEnviadas &t,
                                                        bool completa)
{
    CodigosDaLeitura codigos;
    g_codigos = &codigos;
    const auto fim = qScopeGuard([] { g_codigos = nullptr; });
    try {
        CompetenciaEnviada c;
        c.competencia = competencia;
        c.servidores = Servidores(t);
        UnidadesECargos(c, t);
        if (completa) {
            c.divergentes = Divergentes(t);
            c.semServidor = SemServidor(t);
        }
        return c;
    } catch (const SemCerteza &) {
        return std::nullopt;
    }
}
