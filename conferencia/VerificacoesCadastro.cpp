/*
 * Checks the staff records of a competence, as read into CompetenciaEnviada, and returns findings
 * (Achado) that give the unit, registration, name, the value shown and the reason it is refused.
 * The identifier check runs several numbers through DigitosVerificadores and turns any problem
 * into a reason followed by its consequence: the entity's CNPJ, each management unit's CNPJ that
 * differs from it, and every staff member's CPF and PIS. The date check compares birth, admission
 * and dismissal with each other and with the competence's last day, and derives ages with IdadeEm.
 * The same-CPF check groups the staff by CPF and reports every row of a CPF held under two or more
 * registrations.
 */
#include "conferencia/VerificacoesCadastro.h"

#include "common/DigitosVerificadores.h"
#include "resumo/FormatoValores.h"

#include <QMap>

namespace {

using DigitosVerificadores::Problema;

// Dates in findings are shown as day/month/year, e.g. 29/02/2024.
QString Data(const QDate &dia)
{
    return dia.toString(QStringLiteral("dd/MM/yyyy"));
}

// Fills a finding with the member's UG, UO, registration and name; the reason may be passed empty,
// as the number checks do, and filled in later by VerificarNumero.
Achado DoServidor(const QString &grupo, const ServidorEnviado &s, const QString &valor, const QString &motivo)
{
    return {grupo, s.ug, s.uo, s.matricula, s.nome, valor, motivo};
}

// Why a number is refused, or empty when it is not.
QString MotivoDoNumero(Problema problema, int digitos)
{
    // Nenhum falls through to the empty string, which VerificarNumero reads as "no finding".
    switch (problema) {
    case Problema::Tamanho:
        return QStringLiteral("não tem %1 dígitos").arg(digitos);
    case Problema::DigitoRepetido:
        return QStringLiteral("é um só dígito repetido (um número de preenchimento)");
    case Problema::DigitoVerificador:
        return QStringLiteral("os dígitos verificadores não conferem");
    case Problema::Nenhum:
        break;
    }
    return QString();
}

// `onde` carries everything but the reason; the reason becomes the problem's text, then ": ", then
// the consequence, e.g. "não tem 11 dígitos: o validador do tribunal recusa o registro do
// servidor".
void VerificarNumero(QList<Achado> &achados, const Achado &onde, Problema problema, int digitos,
                     const QString &consequencia)
{
    const QString motivo = MotivoDoNumero(problema, digitos);
    if (motivo.isEmpty())
        return;
    Achado a = onde;
    a.motivo = motivo + QStringLiteral(": ") + consequencia;
    achados << a;
}

} // namespace

int IdadeEm(const QDate &nascimento, const QDate &dia)
{
    // Counts calendar years, then takes one off when the birthday has not yet come in the year of
    // `dia`: born 15/08/2000, on 14/08/2018 gives 18 - 1 = 17, on 15/08/2018 gives 18.
    int anos = dia.year() - nascimento.year();
    if (dia.month() < nascimento.month() ||
        (dia.month() == nascimento.month() && dia.day() < nascimento.day()))
        --anos;
    return anos;
}

QList<Achado> VerificarIdentificadores(const CompetenciaEnviada &c, const QString &cnpjEntidade,
                                       const QString &nomeEntidade)
{
    QList<Achado> achados;
    VerificarNumero(
        achados, {QStringLiteral("CNPJ"), QString(), QString(), QString(), nomeEntidade, cnpjEntidade},
        DigitosVerificadores::ProblemaCNPJ(cnpjEntidade), 14,
        QStringLiteral("o CNPJ da entidade vai em todo arquivo e o validador do tribunal o recusa"));
    // A unit whose CNPJ equals the entity's is skipped, since that number was already checked just
    // above; the unit code fills both the UG and the registration slots of the finding.
    for (auto ug = c.cnpjDasUnidadesGestoras.cbegin(); ug != c.cnpjDasUnidadesGestoras.cend(); ++ug)
        if (ug.value() != cnpjEntidade)
            VerificarNumero(achados,
                            {QStringLiteral("CNPJ"), ug.key(), QString(), ug.key(),
                             c.unidadesGestoras.value(ug.key()), ug.value()},
                            DigitosVerificadores::ProblemaCNPJ(ug.value()), 14,
                            QStringLiteral("o validador do tribunal recusa o arquivo da unidade gestora"));
    // CPF and PIS are checked separately, so one member can yield two findings.
    for (const ServidorEnviado &s : c.servidores) {
        VerificarNumero(achados, DoServidor(QStringLiteral("CPF"), s, s.cpf, QString()),
                        DigitosVerificadores::ProblemaCPF(s.cpf), 11,
                        QStringLiteral("o validador do tribunal recusa o registro do servidor"));
        VerificarNumero(achados, DoServidor(QStringLiteral("PIS"), s, s.pispasep, QString()),
                        DigitosVerificadores::ProblemaPIS(s.pispasep), 11,
                        QStringLiteral("o validador do tribunal recusa o registro do servidor"));
    }
    return achados;
}

QList<Achado> VerificarDatas(const CompetenciaEnviada &c, const QDate &fimDaCompetencia)
{
    QList<Achado> achados;
    for (const ServidorEnviado &s : c.servidores) {
        const QString admissao = QStringLiteral("admissão em ") + Data(s.admissao);
        // Each of the first three checks needs both of its dates valid; an absent (invalid) date
        // skips that check.
        if (s.nascimento.isValid() && s.admissao.isValid() && s.nascimento >= s.admissao)
            achados << DoServidor(QStringLiteral("DATAS"), s,
                                  QStringLiteral("nascimento em %1, %2").arg(Data(s.nascimento), admissao),
                                  QStringLiteral("o nascimento não é anterior à admissão"));
        if (s.admissao.isValid() && s.admissao > fimDaCompetencia)
            achados << DoServidor(QStringLiteral("DATAS"), s, admissao,
                                  QStringLiteral("admitido depois do último dia da competência"));
        if (s.demissao.isValid() && s.admissao.isValid() && s.demissao < s.admissao)
            achados << DoServidor(QStringLiteral("DATAS"), s,
                                  QStringLiteral("demissão em %1, %2").arg(Data(s.demissao), admissao),
                                  QStringLiteral("a demissão é anterior à admissão"));
        // Ages are only worked out when birth precedes admission; otherwise the age would be zero
        // or negative, and the first check has already reported it.
        if (!s.nascimento.isValid() || !s.admissao.isValid() || s.nascimento >= s.admissao)
            continue;
        const int naAdmissao = IdadeEm(s.nascimento, s.admissao);
        const QString idade = QStringLiteral("%1 anos na admissão (nascimento em %2, %3)")
                                  .arg(naAdmissao)
                                  .arg(Data(s.nascimento), admissao);
        // Under 14 goes in the DATAS group as impossible; 14 to 17 goes in IDADE as something to
        // confirm.
        if (naAdmissao < 14)
            achados << DoServidor(QStringLiteral("DATAS"), s, idade,
                                  QStringLiteral("ninguém pode ser admitido antes dos 14 anos"));
        else if (naAdmissao < 18)
            achados << DoServidor(QStringLiteral("IDADE"), s, idade,
                                  QStringLiteral("admitido menor de idade: confira a data de nascimento"));
        // Age on the competence's last day: born 10/03/1949, with 31/03/2024 as the last day,
        // gives 75, so a member with no dismissal date is reported.
        const int hoje = IdadeEm(s.nascimento, fimDaCompetencia);
        if (hoje >= 75 && !s.demissao.isValid())
            achados << DoServidor(
                QStringLiteral("IDADE"), s,
                QStringLiteral("%1 anos no fim da competência (nascimento em %2)")
                    .arg(hoje)
                    .arg(Data(s.nascimento)),
                QStringLiteral("passou da idade da aposentadoria compulsória e segue sem demissão"));
    }
    return achados;
}

QList<Achado> VerificarMesmoCpf(const CompetenciaEnviada &c)
{
    // QMap yields the CPFs in sorted order; rows without a CPF are left out. The pointers point
    // into c.servidores and stay valid only while `c` lives.
    QMap<QString, QList<const ServidorEnviado *>> porCpf;
    for (const ServidorEnviado &s : c.servidores)
        if (!s.cpf.isEmpty())
            porCpf[s.cpf].append(&s);
    QList<Achado> achados;
    for (auto it = porCpf.cbegin(); it != porCpf.cend(); ++it) {
        const QList<const ServidorEnviado *> &matriculas = it.value();
        // The distinct registrations of this CPF, in first-seen order until sorted below.
        QStringList outras;
        for (const ServidorEnviado *s : matriculas)
            if (!outras.contains(s->matricula))
                outras << s->matricula;
        if (outras.size() < 2) // one registration in two units is not two posts
            continue;
        outras.sort();
        // True when any row's name or birth date differs from the first row's; then every row of
        // the CPF also gets a CADASTRO finding.
        bool divergem = false;
        for (const ServidorEnviado *s : matriculas) {
            divergem = divergem || s->nome != matriculas.first()->nome ||
                       s->nascimento != matriculas.first()->nascimento;
        }
        // One ACUMULO finding per row, each listing all of the CPF's registrations; the position's
        // code is shown when record 030 gives no description.
        for (const ServidorEnviado *s : matriculas) {
            const QString cargo = c.descricaoDoCargo(s->ug, s->uo, s->codcargo);
            achados << DoServidor(
                QStringLiteral("ACUMULO"), *s,
                QStringLiteral("CPF %1; cargo %2; remuneração bruta %3")
                    .arg(it.key(), cargo.isEmpty() ? s->codcargo : cargo, FormatarReais(s->bruto)),
                QStringLiteral(
                    "o mesmo CPF está nas matrículas %1: há acúmulos lícitos (dois de professor, dois "
                    "de saúde, professor com técnico); os outros o tribunal aponta")
                    .arg(outras.join(QStringLiteral(", "))));
            if (divergem)
                achados << DoServidor(
                    QStringLiteral("CADASTRO"), *s,
                    QStringLiteral("CPF %1; nascimento em %2").arg(it.key(), Data(s->nascimento)),
                    QStringLiteral("o mesmo CPF tem nomes ou nascimentos diferentes nas matrículas "
                                   "%1: uma delas tem o CPF de outra pessoa")
                        .arg(outras.join(QStringLiteral(", "))));
        }
    }
    return achados;
}
